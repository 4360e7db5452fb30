/*
 * Runs a level from preparation to result. Init resets the progress, combo and boss flag, picks
 * the stage and hands it to StageManager; StartGame then reads the object count from that stage,
 * so it needs Init first. Update chooses the frame's work by the game state: upgrade buttons on
 * the title, progress bar and goal check during play. Clear moves to the result state and saves
 * what is left of the stage order, which ChooseStage reads for a later level. Managers are looked
 * up at each use, and a missing one only skips its part.
 */
#include "game/stage/MainScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioManager.h"
#include "game/core/TouchManager.h"
#include "game/debug/DebugLevelInput.h"
#include "game/debug/DebugManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TitleScene.h"
#include "game/flow/Veltrano.h"
#include "game/rewards/DailyBonus.h"
#include "game/stage/BGListManager.h"
#include "game/stage/ControllerManager.h"
#include "game/stage/RankStars.h"
#include "game/stage/ResultManager.h"
#include "game/stage/StageData.h"
#include "game/stage/StageListManager.h"
#include "game/stage/StageManager.h"

namespace game {

namespace {

// An empty reference or a component that is not a text fails the cast, and nothing is written.
void SetText(const eng::Ref<eng::Component>& c, const std::string& text) {
    if (auto* t = dynamic_cast<eng::Texted*>(c.Get())) t->SetText(text);
}
void SetActive(const eng::Ref<eng::GameObject>& go, bool active) {
    if (eng::GameObject* g = go.Get()) g->SetActive(active);
}
void PlaySe(AudioManager::SE_INDEX se) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SePlay(se, false, 0, 1, 1, 0);
}
// Without a GameManager the state reads as TITLE, so Update takes its title branch.
GameManager::StateType CurrentState() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->CurrentState() : GameManager::TITLE;
}
void SetGameState(GameManager::StateType state) {
    if (GameManager* gm = GameManager::Instance()) gm->SetState(state);
}
// Guards the fixed array nextUpgradePoint, which has UPGRADE_TYPE_NUM entries; callers return at
// once on false.
bool ValidUpgrade(MainScene::UpgradeType type) {
    const int t = static_cast<int>(type);
    if (t >= 0 && t < MainScene::UPGRADE_TYPE_NUM) return true;
    eng::Log::Error("Over Index");
    return false;
}
// Gives null for an index outside the list, so callers handle a short list and an empty slot with
// the same check.
template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].Get() : nullptr;
}
int StageCount() {
    StageListManager* list = StageListManager::Instance();
    return list ? list->GetNum() : 0;
}

}  // namespace

// With no objects the share is 1, which also avoids a division by zero. For 3 of 10 destroyed, t
// is 0.3, scaled is -0.3 and the result 0.7.
float MainScene::RemainingShare(int destroyed, int max) {
    if (max <= 0) return 1.0f;
    // The linear map of d from [0, n] onto [1, 0], step by step in float.
    const float d = static_cast<float>(destroyed - 0);
    const float n = static_cast<float>(max - 0);
    const float t = d / n;
    const float scaled = t * (0.0f - 1.0f);
    return scaled + 1.0f;
}

// Truncates after the float steps, so rounding shows in the result: for 2 of 10 the share is about
// 0.8, one minus it lands just under 0.2, and the percentage becomes 19. Reordering the arithmetic
// can change the numbers shown and the frame in which a star is earned.
int MainScene::ProgressPercent(int destroyed, int max) {
    const float a = RemainingShare(destroyed, max);
    const float broken = 1.0f - a;
    const float percent = broken * 100.0f;
    return std::clamp(static_cast<int>(std::trunc(percent)), 0, 100);
}

// The first upgrade costs 100 and the second 200; from 98 purchases on the price stays at 9900.
int MainScene::UpgradePrice(int count) { return std::min(100 * count + 100, MAX_UPGRADE_POINT); }
// No purchases reads as level 1; the label stops at 99, reached with 98 purchases.
int MainScene::UpgradeLevel(int count) { return std::min(count + 1, MAX_UPGRADE_LEVEL); }

// Takes the level's zero-based position in the stage list and tests for every fifth one. With 12
// stages, level 10 is at position 9 and is a boss; level 15 wraps to position 2 and is not; level
// 17 wraps to position 4 and is.
bool MainScene::IsBossLevel(int level, int stageCount) {
    const int p = stageCount == 0 ? level - 1 : (level - 1) % stageCount;
    return (p + 1) % 5 == 0;
}

// Every screen starts hidden; only the game state shows it.
void MainScene::Awake() { SetActive(rootObj, false); }

void MainScene::Show() {
    showCount++;
    Init();
}

void MainScene::Hide() {
    hideCount++;
    // Tweens are killed by the object they belong to, so the stars' own tweens need separate calls
    // below.
    eng::Tween::Kill(gameObject());
    for (auto& star : starSprites)
        if (star) eng::Tween::Kill(star->gameObject());
    SetActive(rootObj, false);
}

// The order matters: the boss flag is set before ChooseStage reads it, the stage number is final
// before StageManager receives it, and the footage switches come last.
void MainScene::Init() {
    initCount++;
    SetActive(rootObj, true);
    eng::Time::SetTimeScale(1.0f);
    SetActive(titleObj, true);
    // The title screen object greets the player once, at the first preparation;
    // later levels start from the stage's own title controls.
    if (TitleScene* title = eng::FindObjectOfType<TitleScene>(); title && !title->HasBeenShown()) title->Show();
    isClear = false;

    if (ResultManager* result = eng::FindObjectOfType<ResultManager>()) result->Hide();
    CommonUIManager* common = CommonUIManager::Instance();
    if (common) {
        common->SetActiveOptionButton(true);
        common->ResetPointObjPosY();
        common->SetActivePoint(true);
        common->SetPointText(GameSaveData::GetHavePoint());
    }

    isCanOperate = false;
    // Stays 0 until StartGame reads the real count.
    maxObjectNum = 0;
    if (eng::UIMask* mask = progressBarMask.Get()) {
        // The mask's parent is what UpdateProgressBar scales and shifts, so a new level puts it
        // back to full width at x 0.
        if (eng::Transform* holder = mask->transform()->Parent()) {
            eng::Vector3 s = holder->LocalScale();
            s.x = 1;
            holder->SetLocalScale(s);
            eng::Vector3 p = holder->LocalPosition();
            p.x = 0;
            holder->SetLocalPosition(p);
        }
    }
    SetText(progressText, "0%");
    if (progressBar) progressBar->gameObject()->SetActive(false);
    CurrentClearType = NONE;
    ResetComboCount();

    const int level = GameSaveData::LevelInRange(GameSaveData::GetHighLevel());
    const int stages = StageCount();
    isBoss = IsBossLevel(level, stages);
    SetText(levelText, isBoss ? "Boss Level" : "Level " + std::to_string(level));

    ChooseStage(level, stages);
    // Recording overrides the stage just chosen with the debug selection, a zero-based index where
    // negative values become 0. The boss flag follows that index, so 4 gives a boss, while a
    // normal label still shows the saved level.
    if (DebugManager::IsRecordVideo()) {
        const int d = std::max(GameSaveData::GetDebugSelectObject(), 0);
        selectStageNo = d;
        const int p = stages == 0 ? d : d % stages;
        isBoss = (p + 1) % 5 == 0;
        SetText(levelText, isBoss ? "Boss Level" : "Level " + std::to_string(level));
    }

    // Fills in the price that RefreshUpgradeButtons and ClickUpgradeBtn compare with; it is 0
    // until the first call.
    SetUpgradePoint(UpgradeType::INK);

    if (StageManager* stage = StageManager::Instance()) stage->Init(selectStageNo);
    if (ControllerManager* controls = ControllerManager::Instance()) controls->Init();

    if (eng::GameObject* cont = continueButton.Get()) {
        cont->SetActive(false);
        eng::Vector3 p = cont->transform()->LocalPosition();
        p.y = isBoss ? -300.0f : -386.0f;
        cont->transform()->SetLocalPosition(p);
    }
    SetActive(retryButton, false);

    if (BGListManager* bgs = BGListManager::Instance()) {
        // Boss levels use the first boss backdrop, other levels the one the player selected. An
        // empty name shows no new backdrop.
        backGroundName = isBoss ? bgs->GetBossMaterial(0) : bgs->GetMaterial(GameSaveData::GetSelectBGNo());
        if (eng::Transform* anchor = backGround.Get(); anchor && !backGroundName.empty())
            bgs->ShowBackGround(anchor, backGroundName);
    }

    ResetRankStars(starSprites);
    SetActive(progressNormalLevelObj, true);

    // Clean footage: recording with the interface off shows none of the controls.
    const bool footage = DebugManager::IsRecordVideo() && !DebugManager::IsShowUI();
    // Shown again at every preparation, so that switching recording off gives it back.
    if (levelText) levelText->gameObject()->SetActive(!footage);
    // Must follow the steps above, which have just switched on the option button, the points and
    // the title controls.
    if (footage) {
        if (common) {
            common->SetActiveOptionButton(false);
            common->SetActivePoint(false);
        }
        if (levelText) levelText->gameObject()->SetActive(false);
        if (progressBar) progressBar->gameObject()->SetActive(false);
        // The bar's frame and star slots too: the bar is not in the footage.
        SetActive(progressNormalLevelObj, false);
        SetActive(titleObj, false);
    }
}

// Loop 0 and boss levels use the stage at the level's own position in the list. Other levels take
// the head of a shuffled order, either the saved one or a new one.
void MainScene::ChooseStage(int level, int stages) {
    const int p = stages == 0 ? level - 1 : (level - 1) % stages;
    const int loop = GameSaveData::GetCurrentLoopNo();
    const int prevLoop = GameSaveData::GetPrevLoopNo();
    const int prevLevel = GameSaveData::LevelInRange(GameSaveData::GetPrevHighLevel());

    if (loop == 0 || isBoss) {
        selectStageNo = p;
        // Only the new order is wanted here; the returned stage is ignored, because a boss level
        // keeps position p. The order is redrawn when the level has not risen above the previous
        // one or the loop has changed.
        if (isBoss && (level <= prevLevel || prevLoop != loop)) CreateRandomObjectNoList();
        return;
    }
    // Same loop and a higher level: the saved order goes on. Clear has taken the finished stage
    // out of it, so its head is the next stage to play.
    if (prevLoop == loop && prevLevel < level) {
        randomObjectNoList = GameSaveData::GetRandomObjectNoArray();
        // Only the head is tested, since it is the only entry used now; a later one is tested when
        // it becomes the head. With no stages nothing passes.
        const bool usable = !randomObjectNoList.empty() && randomObjectNoList[0] >= 0 && randomObjectNoList[0] < stages;
        if (usable) {
            selectStageNo = randomObjectNoList[0];
            eng::Log::Info(std::to_string(selectStageNo) + " を選択");
            return;
        }
        // A saved order that is used up or no longer fits the stage list: a new one.
    } else {
        eng::Log::Info("ループ変更：" + std::to_string(loop));
    }
    selectStageNo = CreateRandomObjectNoList();
}

// Fills the list with the stages that are not bosses, shuffles it and returns its head. With 12
// stages it holds 0 to 3, 5 to 8, 10 and 11, leaving out 4 and 9.
int MainScene::CreateRandomObjectNoList() {
    randomObjectNoList.clear();
    const int stages = StageCount();
    for (int i = 0; i < stages; ++i)
        if ((i + 1) % 5 != 0) randomObjectNoList.push_back(i);
    // A Fisher-Yates shuffle: each pass swaps a random entry of the first n into slot n - 1, then
    // shortens the range. The pick indexes the list, so it has to stay below n.
    for (int n = static_cast<int>(randomObjectNoList.size()); n >= 2; --n) {
        const int j = eng::Random::Range(0, n);
        std::swap(randomObjectNoList[n - 1], randomObjectNoList[j]);
    }
    // Without stages there is no head to return, so the caller gets stage 0.
    if (randomObjectNoList.empty()) {
        eng::Log::Error("MainScene: no stages to shuffle");
        return 0;
    }
    eng::Log::Info(std::to_string(randomObjectNoList[0]) + " を選択");
    return randomObjectNoList[0];
}

// Turns the prepared level into a running one; the stage must already be set up, as its object
// count is read at the end.
void MainScene::StartGame() {
    const int level = GameSaveData::GetHighLevel();
    if (Veltrano* v = Veltrano::Instance()) v->LevelEvent(Veltrano::STARTED, level);
    SetGameState(GameManager::MAIN);
    SetActive(titleObj, false);
    if (CommonUIManager* common = CommonUIManager::Instance()) {
        common->SetActiveOptionButton(false);
        common->SetActivePoint(false);
    }
    StageManager* stage = StageManager::Instance();
    if (stage) stage->isMove = true;
    isCanOperate = true;
    // Not in clean footage.
    if (progressBar) progressBar->gameObject()->SetActive(!DebugManager::IsRecordVideo() || DebugManager::IsShowUI());
    // The way out of a level that is going badly.
    SetActive(retryButton, !DebugManager::IsRecordVideo() || DebugManager::IsShowUI());
    // Read once per level and then used by UpdateProgressBar as the divisor. Without stage data it
    // is 0, which leaves the bar at full share and the text at 0 %.
    StageData* data = stage ? stage->StageObj() : nullptr;
    maxObjectNum = data ? data->MaxObjNum() : 0;
}

void MainScene::Update() {
    DebugKeys();
    // The state is read after DebugKeys, since a key may have just changed it; a level ended by a
    // key gets no progress update in the same frame.
    switch (CurrentState()) {
        case GameManager::MINIGAME: return;
        case GameManager::TITLE: RefreshUpgradeButtons(); break;
        case GameManager::MAIN: {
            // Progress comes before the goal check, so objects destroyed by the last frame still
            // count before Clear hides the bar.
            UpdateProgressBar();
            StageManager* stage = StageManager::Instance();
            if (stage && stage->IsGoal()) Clear();
            break;
        }
        default: break;
    }
}

void MainScene::RefreshUpgradeButtons() {
    const int coins = GameSaveData::GetHavePoint();
    for (int i = 0; i < static_cast<int>(upgradeCoinObjects.size()); ++i) {
        eng::GameObject* fade = At(upgradeButtonFade, i);
        // The fade is cleared first and set again only when the coins fall short. With a price of
        // 100, 99 coins fade the button and 100 do not.
        if (fade) fade->SetActive(false);
        if (eng::GameObject* coin = At(upgradeCoinObjects, i)) coin->SetActive(true);
        if (fade && i < UPGRADE_TYPE_NUM && coins < nextUpgradePoint[i]) fade->SetActive(true);
    }
}

// Derives the bar, the percentage and the stars from one count of destroyed objects, so the three
// agree within a frame.
void MainScene::UpdateProgressBar() {
    StageManager* stage = StageManager::Instance();
    StageData* data = stage ? stage->StageObj() : nullptr;
    const int d = data ? data->GetDestroyObjNum() : 0;
    const float a = RemainingShare(d, maxObjectNum);
    if (eng::UIMask* mask = progressBarMask.Get()) {
        if (eng::Transform* holder = mask->transform()->Parent()) {
            eng::Vector3 s = holder->LocalScale();
            s.x = a;
            holder->SetLocalScale(s);
            const float width = progressBar ? progressBar->Dimensions().x : 0.0f;
            eng::Vector3 p = holder->LocalPosition();
            // Shifts the holder by half the width it lost. With a width of 200 and a share of 0.7
            // the offset is 100 * 0.3 = 30; a centred holder of that width then spans -40 to 100,
            // so its right edge stays put.
            p.x = (width * 0.5f) * (1.0f - s.x);
            holder->SetLocalPosition(p);
        }
    }
    const int percent = ProgressPercent(d, maxObjectNum);
    eng::Component* shown = progressText.Get();
    // The cached pointer does not own the text component, so it is dropped when the reference is
    // empty. The cast is repeated only when the component's id changes.
    if (!shown) {
        progressTexted_ = nullptr;
    } else if (shown->GetInstanceId() != progressTextId_) {
        progressTextId_ = shown->GetInstanceId();
        progressTexted_ = dynamic_cast<eng::Texted*>(shown);
    }
    // Written when it reads otherwise: most frames the share has not moved.
    if (progressTexted_) {
        const std::string text = std::to_string(percent) + "%";
        if (progressTexted_->GetText() != text) progressTexted_->SetText(text);
    }
    const ClearType next = NextClearType(CurrentClearType, percent);
    // Going on only after a change plays each star once. A change never leads to NONE, so the
    // value passed below is a valid star number.
    if (next == CurrentClearType) return;
    CurrentClearType = next;
    PlayStarAnimation(next);  // star 0, 1 or 2
}

// The tests run in order and return at the first match, so one call moves at most one step: at 100
// percent PER_80 becomes PER_90, and the next frame makes it PER_100.
MainScene::ClearType MainScene::NextClearType(ClearType current, int percent) {
    if (percent < 80) return current;
    if (percent <= 89 && current == NONE) return PER_80;
    if (percent >= 90 && current == PER_80) return PER_90;
    if (percent >= 100 && current == PER_90) return PER_100;
    return current;
}

void MainScene::PlayStarAnimation(int _no) {
    eng::Sprite* star = At(starSprites, _no);
    PopRankStar(star);
}

void MainScene::Clear() {
    // Makes repeated calls harmless: the goal check, the continue button and the debug keys can
    // all lead here, but one level must give one result.
    if (CurrentState() == GameManager::RESULT) return;
    // The result is one event for the save: the coins, the level, the loop, the
    // shop's day and what is left of this loop's stage order are kept together or
    // not at all, so a kill can neither pay a level twice nor replay a stage.
    eng::Prefs::Transaction result;
    eng::Log::Info("リザルト");
    // Comes after the transaction is opened, which stays in scope to the end of the method and so
    // also covers the stage order saved below. This state is also what the guard at the top tests.
    SetGameState(GameManager::RESULT);
    if (ResultManager* result = ResultManager::Instance()) result->Show();
    isClear = true;
    if (progressBar) progressBar->gameObject()->SetActive(false);
    SetActive(continueButton, false);
    SetActive(retryButton, false);
    SetActive(titleObj, false);
    // The combo's label would sit on the result's stars; its count stays.
    if (comboText) comboText->gameObject()->SetActive(false);
    if (CommonUIManager* common = CommonUIManager::Instance()) {
        common->SetActivePoint(true);
        common->SetActiveOptionButton(false);
    }
    // Takes the finished stage out of the order: 7, 2, 5 with stage 7 played is saved as 2, 5.
    // Boss stages are not in the list, and a stage that is not found leaves it unchanged.
    if (!isBoss) {
        auto it = std::find(randomObjectNoList.begin(), randomObjectNoList.end(), selectStageNo);
        if (it != randomObjectNoList.end()) randomObjectNoList.erase(it);
    }
    GameSaveData::SetRandomObjectNoArray(randomObjectNoList);
    // Assets are shared pointers here: whatever nothing holds is already gone.
    eng::Log::Info("リソース解放");
}

void MainScene::GoResut() {
    if (ResultManager* result = ResultManager::Instance()) result->Show();
}

void MainScene::SetActiveButton(bool _value) {
    for (auto& o : startHideObj) SetActive(o, _value);
}

// Answers whether a touch may start the water: not over one of the tested controls, nor while a
// window is open. Without a TouchManager the control tests are skipped but the window tests still
// apply.
bool MainScene::IsCanPlayWaterEffect() const {
    TouchManager* touch = TouchManager::Instance();
    CommonUIManager* common = CommonUIManager::Instance();
    if (touch) {
        // Treats an empty button reference as not touched.
        auto on = [touch](const eng::GameObject* go) { return go && touch->CheckHitObject(go, -1); };
        if (common && on(common->optionButtonObj.Get())) return false;
        if (on(startButton.Get()) || on(shopButton.Get()) || on(bonusButton.Get()) ||
            on(At(upgradeButtons, 0)) || on(metaGameButton.Get()))
            return false;
        // The level's own controls are not the belt either.
        if (on(retryButton.Get()) || on(continueButton.Get())) return false;
    }
    if (common && common->IsOpenOptionDialog()) return false;
    if (dailyBonus && dailyBonus->GetShowFlg()) return false;
    if (miniGameCheck && miniGameCheck->activeInHierarchy()) return false;
    return true;
}

void MainScene::AddComboCount() {
    comboCount++;
    SetText(comboText, std::to_string(comboCount) + " Combo");
    if (comboText) comboText->gameObject()->SetActive(true);
}

// Also hides the label; AddComboCount shows it again at the next hit.
void MainScene::ResetComboCount() {
    comboCount = 0;
    if (comboText) comboText->gameObject()->SetActive(false);
}

void MainScene::PlayCameraShake() {
    eng::Camera* cam = camera.Get();
    if (!cam) return;
    // Hits can come faster than a shake ends. The running one is killed and the heading reset to
    // its base, otherwise each new shake would start from a turned camera and the offset could
    // build up.
    eng::Tween::Kill(cam->gameObject());
    eng::Transform* t = cam->transform();
    eng::Vector3 e = t->LocalEulerAngles();
    e.y = CAMERA_SHAKE_BASE_Y;
    t->SetLocalEulerAngles(e);
    eng::Tween::LocalRotateAround(t, {0, 1, 0}, 0.2f, 0.1f).SetEase(eng::Ease::Shake).SetLoops(2, eng::LoopType::PingPong);
}

// Works out the price, level label and affordable mark from the saved purchase count, so it has to
// run again after each purchase.
void MainScene::SetUpgradePoint(UpgradeType _type) {
    if (!ValidUpgrade(_type)) return;
    const int t = static_cast<int>(_type);
    const int count = GameSaveData::UpgradeCountInRange(GameSaveData::GetUpgradeNum(_type));
    nextUpgradePoint[t] = UpgradePrice(count);
    if (t < static_cast<int>(upgradePointText.size())) SetText(upgradePointText[t], std::to_string(nextUpgradePoint[t]));
    if (t < static_cast<int>(upgradePointLevel.size()))
        SetText(upgradePointLevel[t], "Lv." + std::to_string(UpgradeLevel(count)));
    // The mark is updated only here, unlike the fade, which follows the coins on each title frame.
    if (eng::GameObject* mark = At(upgradeExclamation, t))
        mark->SetActive(GameSaveData::GetHavePoint() >= nextUpgradePoint[t]);
}

void MainScene::ClickPlayButton() {
    PlaySe(AudioManager::SE_INDEX::BUTTON_COMMON);
    SetGameState(GameManager::MAIN);
    SetActive(titleObj, false);
    StartGame();
}

void MainScene::ClickShopButton() {
    PlaySe(AudioManager::SE_INDEX::BUTTON_COMMON);
    SetGameState(GameManager::SKIN_SELECT);
}

void MainScene::ClickDailyBonusButton() {
    PlaySe(AudioManager::SE_INDEX::BUTTON_COMMON);
    if (DailyBonus* window = dailyBonus.Get())
        window->Show();
    else
        eng::Log::Warning("MainScene: the daily bonus window is not in this build");
}

void MainScene::ClickMetaGameButton() {
    PlaySe(AudioManager::SE_INDEX::BUTTON_COMMON);
    SetGameState(GameManager::METAGAME);
    if (CommonUIManager* common = CommonUIManager::Instance()) common->ShowHomeButton(true);
}

void MainScene::ClickUpgradeBtn(UpgradeType _type) {
    if (!ValidUpgrade(_type)) return;
    const int t = static_cast<int>(_type);
    // Having exactly the price is enough. The cached price is both tested and charged, so it must
    // match the saved count.
    if (GameSaveData::GetHavePoint() >= nextUpgradePoint[t]) {
        {
            // The price and the upgrade are one purchase.
            eng::Prefs::Transaction purchase;
            GameSaveData::ReduceHavePoint(nextUpgradePoint[t], true);
            GameSaveData::AddUpgradeNum(_type, true);
        }
        // Runs after the purchase block has closed and reads the new count: a first purchase moves
        // the price from 100 to 200 and the label to Lv.2.
        SetUpgradePoint(_type);
        if (CommonUIManager* common = CommonUIManager::Instance()) common->SetPointText(GameSaveData::GetHavePoint());
        if (eng::ParticleSystem* effect = At(upgradeEffect, t)) effect->Play();
        PlaySe(AudioManager::SE_INDEX::BUTTON_COMMON);
    } else {
        PlaySe(AudioManager::SE_INDEX::CANCEL);
    }
}

// Ends the level by the same path as reaching the goal.
void MainScene::ClickContinueButton() {
    PlaySe(AudioManager::SE_INDEX::BUTTON_COMMON);
    Clear();
}

void MainScene::ClickRetryButton() {
    PlaySe(AudioManager::SE_INDEX::BUTTON_COMMON);
    // Read before the state changes, so the event reports the level being left whatever the change
    // to the title does.
    const int level = GameSaveData::GetHighLevel();
    SetGameState(GameManager::TITLE);
    if (Veltrano* v = Veltrano::Instance()) v->LevelEvent(Veltrano::FAILED, level);
}

// Works only in debug mode and in the title, play and result states, so the keys do nothing on
// other screens.
void MainScene::DebugKeys() {
    if (!DebugManager::IsDebug()) return;
    const GameManager::StateType s = CurrentState();
    if (s != GameManager::TITLE && s != GameManager::MAIN && s != GameManager::RESULT) return;
    using eng::Input;
    using eng::KeyCode;
    if (Input::GetKeyDown(KeyCode::R)) SetGameState(GameManager::TITLE);
    if (Input::GetKeyDown(KeyCode::S)) SetGameState(GameManager::SKIN_SELECT);
    if (Input::GetKeyDown(KeyCode::B)) ClickDailyBonusButton();
    if (Input::GetKeyDown(KeyCode::X)) Clear();
    if (Input::GetKeyDown(KeyCode::C)) {
        // X ends the level with the clear type reached so far; C sets PER_100 first, because Clear
        // shows the result.
        CurrentClearType = PER_100;
        Clear();
    }
    // The number pad: "Enter the level."
    if (Input::GetKeyDown(KeyCode::L))
        if (DebugLevelInput* pad = DebugLevelInput::Instance()) pad->Show();
}

}  // namespace game
