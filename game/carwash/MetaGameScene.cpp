/*
 * Opens and closes the shop and pays out its meta points. Show switches the root on and then runs
 * Init, which resets the time scale and the shared interface before it starts the tour, shelves,
 * lanes and gauge from saved data. Earnings are stored in a transaction first and animated
 * afterwards. The debug controls at the end use the same saves and screen changes.
 */
#include "game/carwash/MetaGameScene.h"

#include "engine/prefs/SettingsStore.h"
#include "engine/time/Time.h"
#include "game/carwash/CarWashManager.h"
#include "game/carwash/MetaCustomerGaugeManager.h"
#include "game/carwash/MetaRandom.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaTutorialManager.h"
#include "game/carwash/MetaUIManager.h"
#include "game/core/AudioManager.h"
#include "game/debug/DebugManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneManager.h"
#include "game/save/GameSaveData.h"
#include "game/save/MetaGameSaveData.h"

namespace game {

namespace {
// The shop's coin display sits a little lower than the title's.
constexpr float kPointPosY = 534.8f;
}  // namespace

// Every screen starts hidden; only the game state shows it.
void MetaGameScene::Awake() {
    // Each build of the scene restarts the shop's random stream, so the same game seed gives the
    // same draws.
    MetaRandom::Reseed();
    if (rootObj) rootObj->SetActive(false);
}

void MetaGameScene::Start() {
    if (openOnStart) StartCoroutine(OpenWhenTitleIsUp());
}

eng::Task MetaGameScene::OpenWhenTitleIsUp() {
    // The title state alone isn't enough: the fade must be over too, so the shop doesn't open in
    // the middle of a screen change.
    co_await eng::WaitUntil([] {
        const GameManager* gm = eng::FindObjectOfType<GameManager>();
        const SceneManager* sm = eng::FindObjectOfType<SceneManager>();
        return gm && gm->CurrentState() == GameManager::TITLE && sm && !sm->GetFadeFlg();
    });
    if (GameManager* gm = GameManager::Instance()) gm->SetState(GameManager::METAGAME);
}

void MetaGameScene::Show() {
    showCount++;
    // The root goes on first, so Init prepares a shop that is already active.
    if (rootObj) rootObj->SetActive(true);
    Init();
}

void MetaGameScene::Hide() {
    hideCount++;
    if (rootObj) rootObj->SetActive(false);
}

void MetaGameScene::Init() {
    initCount++;
    // Keeps a slowed or stopped clock from another screen out of the shop.
    eng::Time::SetTimeScale(1);
    SetActiveButton(false);
    if (CommonUIManager* common = CommonUIManager::Instance()) {
        common->SetActiveOptionButton(true);
        common->SetPointObjPosY(kPointPosY);
        common->SetActivePoint(false);
        common->SetPointText(GameSaveData::GetHavePoint());
        // Whatever way the player came in, the home button is the way out.
        common->ShowHomeButton(true);
    }
    // The first visits are the guided tour, until it is finished.
    if (!MetaGameSaveData::IsPlayedTutorial())
        if (MetaTutorialManager* tour = MetaTutorialManager::Instance()) tour->Init();
    // The shelves' price bubbles wake (hidden) after the stage has shown them.
    if (MetaStageManager* stage = MetaStageManager::Instance()) stage->UpdateGoodsShelfsAndGoodsStocks();
    if (CarWashManager* lanes = CarWashManager::Instance()) lanes->Init();
    if (MetaCustomerGaugeManager* gauge = MetaCustomerGaugeManager::Instance()) gauge->Init();
    // Sets the stored balance at once; the count-up belongs to AddMetaPoint.
    if (MetaUIManager* ui = MetaUIManager::Instance()) ui->SetMetaPointText(MetaGameSaveData::GetHaveMetaPoint());
    if (debugObj) debugObj->SetActive(DebugManager::IsDebug());
}

void MetaGameScene::SetActiveButton(bool _value) {
    for (auto& o : startHideObj)
        if (o) o->SetActive(_value);
    // Runs last and whatever _value is, so while recording without the interface an object in both
    // lists ends up off, even when the buttons are switched on.
    if (DebugManager::IsRecordVideo() && !DebugManager::IsShowUI())
        for (auto& o : hideRecordObj)
            if (o) o->SetActive(false);
}

void MetaGameScene::AddMetaPoint(int _value) {
    {
        eng::Prefs::Transaction earning;
        // The old balance must be copied before the addition: with 100 points and 30 earned, 100
        // is stored as previous and 130 as current. The other way round both would be 130 and the
        // counter would have nothing to count.
        MetaGameSaveData::SetPrevHaveMetaPoint(MetaGameSaveData::GetHaveMetaPoint(), true);
        MetaGameSaveData::AddHaveMetaPoint(_value, true);
    }
    // Placed outside the block, so the transaction has closed before the animation starts.
    if (MetaUIManager* ui = MetaUIManager::Instance()) ui->PlayAddMetaPointAnim();
}

void MetaGameScene::ClickDebugAddPointButton(int _point) {
    {
        // Spans both currencies; AddMetaPoint opens its own transaction inside this one.
        eng::Prefs::Transaction gift;
        GameSaveData::SetPrevHavePoint(GameSaveData::GetHavePoint(), true);
        GameSaveData::AddHavePoint(_point, true);
        AddMetaPoint(_point);
    }
    if (CommonUIManager* common = CommonUIManager::Instance()) common->PlayAddPointAnim();
}

void MetaGameScene::ClickDebugButton() {
    if (AudioManager* a = AudioManager::Instance()) a->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON, false, 0, 1, 1, 0);
    if (GameManager* gm = GameManager::Instance()) gm->SetState(GameManager::TITLE);
    Hide();
}

void MetaGameScene::ClickDebugSkipTutorialButton() {
    // Finish ends the tour's steps; the arrows and the fade belong to the interface and are
    // cleared separately below.
    if (MetaTutorialManager* tour = MetaTutorialManager::Instance()) tour->Finish();
    if (MetaUIManager* ui = MetaUIManager::Instance()) {
        ui->HideAllArrow();
        if (ui->tutorialFadeObj) ui->tutorialFadeObj->SetActive(false);
    }
}

void MetaGameScene::ClickDebugResetCustomerButton() {
    MetaGameSaveData::ResetNumberOfRemainingCustomers();
    // Leaves by the home button's own route, so the new customer count is picked up on the next
    // visit.
    if (CommonUIManager* common = CommonUIManager::Instance()) common->ClickHomeButton();
}

}  // namespace game
