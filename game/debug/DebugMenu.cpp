/*
 * Runs the debug menu. Each button handler first checks that the menu accepts presses, then
 * changes a switch or asks another object to act, and closes the menu when the title or another
 * window must take over. Work that has to wait for the closing goes through CloseThen, which parks
 * it in afterClose_ until the callback set in Awake runs it. Handlers that change a switch write
 * to DebugManager and then call Refresh, which reads the state back and rebuilds all the labels.
 */
#include "game/debug/DebugMenu.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "game/core/AudioManager.h"
#include "game/debug/DebugLevelInput.h"
#include "game/debug/DebugManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TitleScene.h"
#include "game/flow/Veltrano.h"
#include "game/save/GameSaveData.h"
#include "game/stage/MainScene.h"
#include "game/stage/StageListManager.h"

namespace game {

namespace {

void ClickSound() {
    if (AudioManager* a = AudioManager::Instance()) a->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON);
}

void SetText(const eng::Ref<eng::Label>& label, const std::string& text) {
    if (eng::Label* l = label.Get()) l->SetText(text);
}

int StageCount() {
    StageListManager* list = StageListManager::Instance();
    return list ? list->GetNum() : 0;
}

}  // namespace

DebugMenu* DebugMenu::Instance() { return eng::FindObjectOfType<DebugMenu>(true); }

void DebugMenu::Awake() {
    // The callback keeps a Ref and looks it up on each close, so it does nothing once the menu is
    // gone. A plain close leaves afterClose_ empty and ends here too.
    OnCloseComplete = [self = eng::Ref<DebugMenu>(this)] {
        DebugMenu* m = self.Get();
        if (!m || !m->afterClose_) return;
        // Moved out and cleared before the call, so that the step may itself call CloseThen;
        // clearing afterwards would wipe what it had just stored.
        auto next = std::move(m->afterClose_);
        m->afterClose_ = nullptr;
        next();
    };
    if (eng::GameObject* panel = dialog.Get()) panel->SetActive(false);
    if (SpriteController* bg = backGround.Get()) bg->gameObject()->SetActive(false);
    if (eng::GameObject* b = openButton.Get()) b->SetActive(DebugManager::IsDebug());
    Refresh();
}

void DebugMenu::Refresh() {
    int variant = 0;
    if (Veltrano* v = eng::FindObjectOfType<Veltrano>()) {
        const int t = v->GetTestType();
        // Types outside 1 to 4 read as variant 0: type 3 shows "variant 3", type 7 shows "variant
        // 0".
        variant = (t >= 1 && t <= 4) ? t : 0;
    }
    SetText(abTestLabel, "A/B testing [variant " + std::to_string(variant) + "]");
    SetText(recordLabel, std::string("Recording: ") + (DebugManager::IsRecordVideo() ? "ON" : "OFF"));
    SetText(interfaceLabel, std::string("Interface: ") + (DebugManager::IsShowUI() ? "ON" : "OFF"));
    SetText(stageLabel, "Recording stage: " + std::to_string(GameSaveData::GetDebugSelectObject()));
}

void DebugMenu::ClickOpen() {
    if (!DebugManager::IsDebug() || IsOpen()) return;
    ClickSound();
    Refresh();
    Open();
}

void DebugMenu::CloseThen(std::function<void()> next) {
    // Stored before Close, so the step is in place even if the closing completes at once. A second
    // call before that replaces the first step.
    afterClose_ = std::move(next);
    Close();
}

void DebugMenu::ClickABTest() {
    if (!IsBtnActive()) return;
    CloseThen([self = eng::Ref<DebugMenu>(this)] {
        if (TitleScene* title = eng::FindObjectOfType<TitleScene>(true)) title->ClickDebugABTestButton();
        if (DebugMenu* m = self.Get()) m->Refresh();
    });
}

void DebugMenu::ClickDeleteData() {
    if (!IsBtnActive()) return;
    CloseThen([] {
        if (TitleScene* title = eng::FindObjectOfType<TitleScene>(true)) title->ClickDebugDeleteDataButton();
    });
}

void DebugMenu::ClickLevel() {
    if (!IsBtnActive()) return;
    ClickSound();
    CloseThen([] {
        if (DebugLevelInput* pad = DebugLevelInput::Instance()) pad->Show();
    });
}

void DebugMenu::BackToTitle() {
    if (GameManager* gm = GameManager::Instance()) gm->SetState(GameManager::TITLE);
}

void DebugMenu::ClickRecordVideo() {
    if (!IsBtnActive()) return;
    ClickSound();
    DebugManager::SetRecordVideo(!DebugManager::IsRecordVideo());
    Refresh();
    // What recording hides or shows comes with the next preparation of the title.
    Close();
    BackToTitle();
}

void DebugMenu::ClickShowUI() {
    if (!IsBtnActive()) return;
    ClickSound();
    DebugManager::SetShowUI(!DebugManager::IsShowUI());
    Refresh();
    Close();
    BackToTitle();
}

void DebugMenu::ClickRecordStage() {
    if (!IsBtnActive()) return;
    ClickSound();
    const int stages = StageCount();
    const int next = GameSaveData::GetDebugSelectObject() + 1;
    // The stage number wraps: with 5 stages, 4 is followed by 5 % 5 = 0. Without stages it is 0,
    // which also keeps the remainder from dividing by zero.
    DebugManager::SetRecordStage(stages > 0 ? next % stages : 0);
    Refresh();
    // The menu is not closed here, so repeated presses can step through the stages.
    if (DebugManager::IsRecordVideo()) BackToTitle();
}

void DebugMenu::ClickClose() {
    if (!IsBtnActive()) return;
    ClickSound();
    Close();
}

void DebugMenu::Update() {
    if (!DebugManager::IsDebug()) return;
    using eng::Input;
    using eng::KeyCode;
    // The way back when recording has hidden the DEBUG button with the title.
    if (Input::GetKeyDown(KeyCode::F9)) {
        // The keys do not ask IsBtnActive, so they work with the menu open or closed; Refresh
        // keeps the labels right if it is open.
        DebugManager::SetRecordVideo(!DebugManager::IsRecordVideo());
        Refresh();
        BackToTitle();
    }
    if (Input::GetKeyDown(KeyCode::F10)) {
        DebugManager::SetShowUI(!DebugManager::IsShowUI());
        Refresh();
        BackToTitle();
    }
    // Clean footage has no play button to press.
    GameManager* gm = GameManager::Instance();
    if (Input::GetKeyDown(KeyCode::Space) && gm && gm->CurrentState() == GameManager::TITLE &&
        DebugManager::IsRecordVideo() && !DebugManager::IsShowUI())
        if (MainScene* main = MainScene::Instance()) main->ClickPlayButton();
}

}  // namespace game
