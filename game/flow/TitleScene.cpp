/*
 * Leads the player from the title into the level, with the profile panel as a possible stop
 * between. PREF_OPEN_PROFILE decides the way: at 0 the play button opens the panel first,
 * otherwise it goes to StartPlay. The panel has two ways in, and profileFromControl_ remembers
 * which, so that OK either just closes it or goes on to start the level. Show and Hide switch the
 * title's root object, while the panel is switched through the parent of profileObj.
 */
#include "game/flow/TitleScene.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Device.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "engine/ui/SpriteCollection.h"
#include "game/core/AudioManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/core/StateBaseClass.h"
#include "game/debug/DebugManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingManager.h"
#include "game/flow/SceneManager.h"
#include "game/flow/Veltrano.h"
#include "game/save/GameSaveData.h"
#include "game/stage/MainScene.h"
#include "game/ui/DM.h"

namespace game {

// The upper bound is left out, so the flags drawn are 0 to 19.
void TitleScene::GiveRandomCountry() { GameSaveData::SetPlayerCountry(eng::Random::Range(0, 20), true); }

void TitleScene::Awake() {
    // The title starts hidden and waits for a call to Show.
    Hide();
    SetProfileRootActive(false);
    // Runs while the preference is missing or 0. It is set to 1 in the same transaction as the
    // country, so later starts keep the flag first drawn, and it comes before Refresh so that the
    // new flag is the one displayed.
    if (eng::Prefs::GetInt(PREF_OPEN_PROFILE, 0) == 0) {
        eng::Prefs::Transaction firstRun;
        GiveRandomCountry();
        eng::Prefs::SetInt(PREF_OPEN_PROFILE, 1);
        eng::Prefs::Save();
    }
    // The title's profile control shows the saved flag and name from the start.
    if (profileObj) profileObj->Refresh();
    int variant = 0;
    if (Veltrano* v = eng::FindObjectOfType<Veltrano>()) {
        const int t = v->GetTestType();
        // Types 1 to 4 are shown as they are; any other value, such as 5 or -1, shows as 0.
        variant = (t >= 1 && t <= 4) ? t : 0;
    }
    if (auto* label = dynamic_cast<eng::Texted*>(debugABtestInfoText.Get()))
        label->SetText("A/B testing [variant " + std::to_string(variant) + "]");
}

bool TitleScene::AcceptsTap() {
    const TitleScene* title = eng::FindObjectOfType<TitleScene>();
    if (!title || !title->rootObj || !title->rootObj->activeInHierarchy()) return false;
    // The start's fade-in shows the content at once and only ends its wait
    // later; a tap on PLAY is taken from the frame the screen is clear.
    const SceneManager* sm = eng::FindObjectOfType<SceneManager>();
    const LoadingManager* fade = sm ? sm->mLoadingManager.Get() : nullptr;
    // Asks for the quad's visibility instead of GetFadeFlg, which stays true through the wait and
    // the ramp even when alpha is 0. Without a SceneManager no tap is accepted.
    return sm && !(fade && fade->HidesScreen()) && !StateBaseClass::CheckPauseFlg(StateBaseClass::GAME);
}

void TitleScene::Show() {
    shown_ = true;
    if (rootObj) rootObj->SetActive(true);
    // The listed objects disappear only when recording is on and the UI is not asked for.
    const bool footage = DebugManager::IsRecordVideo() && !DebugManager::IsShowUI();
    for (auto& o : hideRecordObj)
        if (o) o->SetActive(!footage);
    // The points are read again at each showing, so the counter follows what was saved since the
    // last one.
    if (CommonUIManager* common = eng::FindObjectOfType<CommonUIManager>())
        common->SetPointText(GameSaveData::GetHavePoint());
}

void TitleScene::Hide() {
    if (rootObj) rootObj->SetActive(false);
}

void TitleScene::ClickPlayButton() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON);
    // Awake has already set the preference to 1, so this branch needs a store emptied since then,
    // as after ClickDebugDeleteDataButton.
    if (eng::Prefs::GetInt(PREF_OPEN_PROFILE, 0) == 0) {
        GiveRandomCountry();
        SetProfileRootActive(true);
        return;
    }
    StartPlay();
}

void TitleScene::ClickTapToStart() {
    // While the panel is open, a tap meant for it must not start the level as well.
    if (IsProfileShown()) return;
    ClickPlayButton();
}

void TitleScene::ClickProfileButton() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON);
    // Marks the panel as opened from the title, so OK will close it without starting play.
    profileFromControl_ = true;
    SetProfileRootActive(true);
}

void TitleScene::ClickProfileCloseButton() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON);
    profileFromControl_ = false;
    SetProfileRootActive(false);
}

void TitleScene::ClickProfileOKButton() {
    // A blank name keeps the panel open, without a sound.
    if (profileObj && profileObj->IsBlankSpace()) return;
    if (profileFromControl_) {
        // Everything is saved as it changes: OK only closes the panel.
        ClickProfileCloseButton();
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON);
    // Lives until the function returns, so the preference and whatever StartPlay saves fall within
    // the same transaction.
    eng::Prefs::Transaction profile;
    SetProfileRootActive(false);
    eng::Prefs::SetInt(PREF_OPEN_PROFILE, 1);
    eng::Prefs::Save();
    StartPlay();
}

void TitleScene::StartPlay() {
    // The result and the screens after the level draw from the atlases the
    // title did not need: they decode while the level plays.
    eng::SpriteCollection::StartDecodingLoaded();
    // The state and the play mode are set first, so both are in place when StartGame runs.
    if (GameManager* gm = GameManager::Instance()) gm->SetState(GameManager::START);
    Hide();
    GameSaveData::SetSelectMainGameMode(GameSaveData::MainGameMode::MAIN);
    // Straight on through the stage's own play: the level starts with this tap.
    if (MainScene* main = MainScene::Instance()) main->StartGame();
}

bool TitleScene::IsProfileShown() const {
    if (!profileObj) return false;
    eng::Transform* parent = profileObj->transform()->Parent();
    // A panel whose own parent is on but sits under a hidden object counts as not shown. Without a
    // parent there is nothing to switch, and the answer is false.
    return parent && parent->gameObject()->activeInHierarchy();
}

void TitleScene::SetProfileRootActive(bool active) {
    if (!profileObj) return;
    if (eng::Transform* parent = profileObj->transform()->Parent()) parent->gameObject()->SetActive(active);
}

void TitleScene::ClickDebugABTestButton() {
    if (!DebugManager::IsDebug()) return;
    Veltrano* v = eng::FindObjectOfType<Veltrano>();
    if (!v) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON);
    // Steps to the next test type and goes back to 0 after TEST_E.
    const int next = (static_cast<int>(v->GetTestType()) + 1) % (Veltrano::TEST_E + 1);
    v->SetTestType(static_cast<Veltrano::TEST_TYPE>(next));
    std::string text = "A/B testing [variant ";
    text += std::to_string(next);
    text += "]";
    if (auto* label = dynamic_cast<eng::Texted*>(debugABtestInfoText.Get())) label->SetText(text);
    eng::Log::Info(text);
    if (DM* dm = DM::Instance())
        dm->OpenDialog({DM::PARAM_LIST::DIALOG_TEXT, text, DM::PARAM_LIST::CALL_BACK, DM::Callback([] {})});
}

void TitleScene::ClickDebugDeleteDataButton() {
    if (!DebugManager::IsDebug()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON);
    {
        // The inner block ends the transaction before the message box opens, and thus before its
        // callback can quit the game.
        eng::Prefs::Transaction wipe;
        eng::Prefs::DeleteAll();
        eng::Prefs::Save();
    }
    eng::Log::Info("データを全て削除");
    // The game holds what it read at start; only a fresh start sees the empty store.
    if (DM* dm = DM::Instance())
        dm->OpenDialog({DM::PARAM_LIST::DIALOG_TEXT, std::string("All data deleted.\nYou need to reboot."),
                        DM::PARAM_LIST::CALL_BACK, DM::Callback([] { eng::Device::Quit(); })});
}

}  // namespace game
