/*
 * Switches screens by recording the new state first and then telling the scene controllers to hide
 * or show. START, MAIN and RESULT touch no controller, because all three play on the main stage.
 * ScreenName reads the same state back as a label, looking further for open windows only on the
 * title.
 */
#include "game/flow/GameManager.h"

#include "engine/core/Log.h"
#include "game/carwash/MetaGameScene.h"
#include "game/minigame/MiniGameScene.h"
#include "game/rewards/DailyBonus.h"
#include "game/rewards/LoginBonus.h"
#include "game/rewards/SkinSelectScene.h"
#include "game/flow/LoadingManager.h"
#include "game/flow/SceneManager.h"
#include "game/flow/TitleScene.h"
#include "game/save/GameSaveData.h"
#include "game/stage/MainScene.h"

namespace game {

const char* GameManager::StateName(StateType state) {
    switch (state) {
        case TITLE: return "TITLE";
        case START: return "START";
        case MAIN: return "MAIN";
        case RESULT: return "RESULT";
        case SKIN_SELECT: return "SKIN_SELECT";
        case MINIGAME: return "MINIGAME";
        case METAGAME: return "METAGAME";
    }
    return "?";
}

const char* GameManager::ScreenName() {
    const GameManager* gm = eng::FindObjectOfType<GameManager>();
    if (!gm) return "loading";
    switch (gm->currentState_) {
        case TITLE: {
            // Dialogs stack a layer over the content scene's own (a fade
            // stacks one too); the bonus and profile panels show on their own.
            const SceneManager* sm = eng::FindObjectOfType<SceneManager>();
            const LoadingManager* fade = sm ? sm->mLoadingManager.Get() : nullptr;
            // One layer belongs to the content scene, so two or more mean a dialog, unless a fade
            // is active: then the layers are ignored and only the panels below can make it a
            // window.
            bool window = sm && sm->mLayerCloseList.size() > 1 && !(fade && fade->IsActive());
            if (const TitleScene* title = eng::FindObjectOfType<TitleScene>()) window |= title->IsProfileOpen();
            if (const DailyBonus* daily = eng::FindObjectOfType<DailyBonus>()) window |= daily->GetShowFlg();
            if (const LoginBonus* login = eng::FindObjectOfType<LoginBonus>()) window |= login->IsShow();
            return window ? "title window" : "main stage/title";
        }
        case START:
        case MAIN: return "main stage/play";
        case RESULT: return "main stage/result";
        case SKIN_SELECT: return "skin shop";
        case MINIGAME: return "mini-game";
        case METAGAME: return "car-wash shop";
    }
    return "?";
}

// The state is already TITLE by default, but only this call runs the title's set-up.
void GameManager::Start() { SetState(TITLE); }

void GameManager::SetState(StateType state) {
    // The screens called below already see the new state.
    prevState_ = currentState_;
    currentState_ = state;
    switch (state) {
        case TITLE:
            // Hide comes before Init on every entry to the title, including the first.
            if (MainScene* m = MainScene::Instance()) {
                m->Hide();
                m->Init();
            }
            if (SkinSelectScene* s = SkinSelectScene::Instance()) s->Hide();
            // Makes the previous count equal to the current one, so the next gain label covers
            // only coins earned after this point: 800 here and 964 later shows "+164".
            GameSaveData::SetPrevHavePoint(GameSaveData::GetHavePoint(), true);
            break;
        case SKIN_SELECT:
            // A missing controller is skipped, yet the state still changes.
            if (MainScene* m = MainScene::Instance()) m->Hide();
            if (SkinSelectScene* s = SkinSelectScene::Instance()) s->Show();
            break;
        case MINIGAME:
            if (MainScene* m = MainScene::Instance()) m->Hide();
            if (MiniGameScene* s = MiniGameScene::Instance()) s->Show();
            break;
        case METAGAME:
            if (MainScene* m = MainScene::Instance()) m->Hide();
            if (MetaGameScene* s = MetaGameScene::Instance()) s->Show();
            break;
        case START:
        case MAIN:
        case RESULT:
            break;
    }
    // Logged after the controllers have run, so a state set from inside one of them would appear
    // first.
    eng::Log::Info(std::string("State: ") + StateName(state));
}

}  // namespace game
