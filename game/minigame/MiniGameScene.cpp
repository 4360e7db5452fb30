/*
 * Takes a mini-game run from its setup to the result and back to the title. Show resets the run
 * and prepares the selected type, Update starts it on the first touch that hits no control, and
 * ToResult stops the run's clock and opens the result screen. Update starts a run only in the PLAY
 * state with the start flag clear, and Init sets up both. The current game is looked up from the
 * saved selection at each request, so it changes as soon as the result screen saves the next type.
 */
#include "game/minigame/MiniGameScene.h"

#include <string>

#include "engine/scene/Texted.h"
#include "engine/time/Time.h"
#include "game/core/AudioManager.h"
#include "game/core/TouchManager.h"
#include "game/debug/DebugManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/MiniGameCheckManager.h"
#include "game/minigame/MiniGameResultManager.h"
#include "game/save/GameSaveData.h"

namespace game {

namespace {

void SetActive(const eng::Ref<eng::GameObject>& go, bool active) {
    if (eng::GameObject* g = go.Get()) g->SetActive(active);
}
void SetText(const eng::Ref<eng::Component>& c, const std::string& text) {
    if (auto* t = dynamic_cast<eng::Texted*>(c.Get())) t->SetText(text);
}
bool RecordingWithoutInterface() { return DebugManager::IsRecordVideo() && !DebugManager::IsShowUI(); }
void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON);
}

// Indexed by MiniGameType, so the order must follow the enum. A name left out would still compile
// and leave a null pointer at the end.
constexpr const char* kTypeNames[MiniGameScene::MAX] = {
    "LINT_ROLLER", "WINDOW_CLEANING", "POOL_CLEANING", "LAWN_MOWING", "CLEAN_UP_FALLEN_LEAVES",
    "PICK_UP_TRASH", "EXCAVATOR", "WIPE_GLASSES", "SNOW_BLOWER", "LAUNDRY", "VACUUM_CLEANER",
    "PUT_THINGS_AWAY", "FLY_SWATTER"};

}  // namespace

const char* MiniGameScene::TypeName(int type) { return type >= 0 && type < MAX ? kTypeNames[type] : "?"; }

int MiniGameScene::SelectedType() {
    const int saved = GameSaveData::GetSelectMiniGame();
    const int t = saved >= 0 && saved < MAX ? saved : 0;
    // A build without that type's field plays the next one it has.
    const MiniGameScene* scene = Current();
    if (!scene) return t;
    // Walks round the types from the selected one: with 11 saved and fields for neither 11 nor 12,
    // it tries 11, 12 and then 0. If no type has a field, the selection is returned as it is and
    // CurrentGame gives null.
    for (int k = 0; k < MAX; ++k)
        if (scene->HasGame((t + k) % MAX)) return (t + k) % MAX;
    return t;
}

bool MiniGameScene::HasGame(int type) const { return type >= 0 && type < MAX && miniGameObj[type]; }

MiniGameBase* MiniGameScene::CurrentGame() const { return miniGameObj[SelectedType()].Get(); }

float MiniGameScene::RunSeconds() const {
    if (!isStart_) return 0;
    // A negative runEnd_ means the run is still going, so the present time is used. A first touch
    // at 12.0 and an end at 47.5 give 35.5 from then on.
    const double end = runEnd_ >= 0 ? runEnd_ : eng::Time::TimeExact();
    return static_cast<float>(end - runStart_);
}

// Every screen starts hidden; only the game state shows it.
void MiniGameScene::Awake() {
    current_ = this;
    Hide();
}

void MiniGameScene::Show() {
    showCount++;
    if (rootObj) rootObj->SetActive(true);
    // Must come before the type's Init and the prompt below, because it clears the last run's
    // state and hides the prompt.
    Init();
    MiniGameBase* game = CurrentGame();
    if (game) game->Init();
    CommonUIManager* common = CommonUIManager::Instance();
    if (common) {
        common->SetActiveOptionButton(true);
        common->ResetPointObjPosY();
    }
    // The type's guide stays up until the first touch.
    SetActive(startSprite, true);
    SetText(titleText, game ? game->title : "");
    SetText(guideText, game ? game->guide : "");
    for (auto& b : debugButtons) SetActive(b, DebugManager::IsDebug());
    // Has to follow the calls above, which switch the option button on; placed earlier, it would
    // leave that button in the recording.
    if (RecordingWithoutInterface()) {
        if (common) {
            common->SetActiveOptionButton(false);
            common->SetActivePoint(false);
        }
        for (auto& o : hideRecordObj) SetActive(o, false);
    }
}

void MiniGameScene::Init() {
    initCount++;
    eng::Time::SetTimeScale(1.0f);
    currentState_ = PLAY;
    SetActive(startSprite, false);
    SetActiveButton(false);
    if (MiniGameResultManager* result = eng::FindObjectOfType<MiniGameResultManager>()) result->Hide();
    SetActiveContinueButton(false);
    isStart_ = false;
    isPerfect_ = false;
    runStart_ = 0;
    runEnd_ = -1;
}

void MiniGameScene::Hide() {
    hideCount++;
    // Goes over every type, not just the current one: after a result the selection already names
    // the next type, and the one just played would stay up.
    for (auto& g : miniGameObj)
        if (MiniGameBase* game = g.Get()) game->Hide();
    if (rootObj) rootObj->SetActive(false);
    currentState_ = NONE;
}

void MiniGameScene::SetActiveButton(bool _value) {
    for (auto& o : startHideObj) SetActive(o, _value);
    // Comes second so that an object in both lists stays hidden while recording, even when _value
    // is true.
    if (RecordingWithoutInterface())
        for (auto& o : hideRecordObj) SetActive(o, false);
}

// Refuses a touch that lands on the option button or a visible debug button, and any touch while
// the option dialog is open. Without a touch manager the hit tests are skipped and only the dialog
// counts.
bool MiniGameScene::IsCanStart() const {
    TouchManager* touch = TouchManager::Instance();
    CommonUIManager* common = CommonUIManager::Instance();
    if (touch && common && common->optionButtonObj && touch->CheckHitObject(common->optionButtonObj.Get(), -1))
        return false;
    if (touch)
        for (const auto& b : debugButtons)
            if (b && b->activeInHierarchy() && touch->CheckHitObject(b.Get(), -1)) return false;
    if (common && common->IsOpenOptionDialog()) return false;
    return true;
}

void MiniGameScene::Update() {
    if (rootObj && rootObj->activeSelf() && counterText) {
        const MiniGameBase* game = CurrentGame();
        SetText(counterText, game ? std::to_string(game->score) + " / " + std::to_string(allObjectNum) : "");
    }
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->CurrentState() != GameManager::MINIGAME || isStart_ || currentState_ != PLAY) return;
    TouchManager* touch = TouchManager::Instance();
    if (touch && touch->CheckTouchDown(0) && IsCanStart()) {
        // Set before StartGame, so the type already finds the run started, and later touches no
        // longer get past the check above.
        isStart_ = true;
        StartGame();
    }
}

void MiniGameScene::StartGame() {
    if (CommonUIManager* common = CommonUIManager::Instance()) {
        common->SetActiveOptionButton(false);
        common->SetActivePoint(false);
    }
    SetActive(startSprite, false);
    // Taken before the type starts, so that RunSeconds already counts from this touch if the type
    // asks for it there.
    runStart_ = eng::Time::TimeExact();
    if (MiniGameBase* game = CurrentGame()) game->StartGame();
}

void MiniGameScene::ToResult() {
    currentState_ = RESULT;
    // A run ended before its first touch (the debug controls) drops the prompt too.
    SetActive(startSprite, false);
    // The end is taken once: a second call keeps the first time, and a run that never started
    // stays at 0 seconds.
    if (isStart_ && runEnd_ < 0) runEnd_ = eng::Time::TimeExact();
    if (MiniGameResultManager* result = MiniGameResultManager::Instance()) result->Show(isPerfect_);
    SetActiveContinueButton(false);
}

void MiniGameScene::ClickContinue() {
    PlayButtonSound();
    ToResult();
    if (CommonUIManager* common = CommonUIManager::Instance()) {
        // StartGame hid the points; they come back here for the result screen, which adds the
        // coins.
        common->SetActivePoint(true);
        common->SetActiveOptionButton(false);
    }
}

void MiniGameScene::SettingContinue(int _totalObjNum) {
    allObjectNum = _totalObjNum;
    // The threshold keeps its fraction: 0.8 of 12 objects is about 9.6, so the tenth object is the
    // first to reach it.
    continueObjectNum = continuePercent * static_cast<float>(_totalObjNum);
}

bool MiniGameScene::CheckContinueActive(int _getObjNum) const {
    // Reaching the threshold exactly is enough. Until SettingContinue has run the threshold is 0,
    // and even a count of 0 passes.
    return continueObjectNum <= static_cast<float>(_getObjNum);
}

void MiniGameScene::SetActiveContinueButton(bool _flg) {
    // The recording mode films the game without its controls.
    SetActive(continueButton, _flg && !RecordingWithoutInterface());
}

void MiniGameScene::ClickDebugButton() {
    PlayButtonSound();
    BackToTitle();
}

void MiniGameScene::ClickDebugResultButton() {
    PlayButtonSound();
    ToResult();
}

void MiniGameScene::BackToTitle() {
    MiniGameCheckManager::ReturnToTitle();
    // Sets the state to NONE as well, so touches on the title cannot start a run.
    Hide();
}

}  // namespace game
