/*
 * Runs the upgrade dialog: it shows each row's saved level and next price, takes a purchase and
 * plays a short camera show of the result. A click goes through Buy, which checks the balances,
 * pays and raises the saved level; the click method then brings the lanes or the staff up to that
 * level and starts a show. EndShow closes the show by running Show again, so the rows are redrawn
 * from the save data. Levels and prices are read from the save and the price tables each time, and
 * showing_ keeps a second purchase out while a show runs.
 */
#include "game/carwash/MetaUpgradeManager.h"

#include <string>

#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/carwash/CarWashManager.h"
#include "game/carwash/MetaCharacter.h"
#include "game/carwash/MetaEmployee.h"
#include "game/carwash/MetaEmployeeManager.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaTutorialManager.h"
#include "game/carwash/MetaUIManager.h"
#include "game/carwash/ProgressBar.h"
#include "game/core/AudioManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/save/GameSaveData.h"
#include "game/save/MetaGameSaveData.h"

namespace game {

namespace {

// Cross-casts from the component to its text interface; an empty reference or a component without
// text gives null, so callers test the result.
eng::Texted* TextOf(const eng::Ref<eng::Component>& c) { return dynamic_cast<eng::Texted*>(c.Get()); }

// Null when the reference is empty or the component sits at the top of the hierarchy; SetActive
// and SetLocalY accept that null.
eng::GameObject* ParentOf(const eng::Ref<eng::Component>& c) {
    eng::Transform* p = c ? c->transform()->Parent() : nullptr;
    return p ? p->gameObject() : nullptr;
}

void SetActive(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void SetLocalY(eng::GameObject* go, float y) {
    if (!go) return;
    eng::Vector3 p = go->transform()->LocalPosition();
    p.y = y;
    go->transform()->SetLocalPosition(p);
}

// Asked by the character and the employees every frame: found once.
const MetaUpgradeManager* Dialog() {
    // The search runs again only while the reference is empty, so a dialog that comes into being
    // later is still found.
    static eng::Ref<MetaUpgradeManager> cached;
    if (!cached) cached = eng::FindObjectOfType<MetaUpgradeManager>(true);
    return cached.Get();
}

}  // namespace

bool MetaUpgradeManager::IsOpen() {
    const MetaUpgradeManager* d = Dialog();
    return d && d->IsOpenDialog();
}

bool MetaUpgradeManager::IsOpenDialog() const { return rootObj && rootObj->activeSelf(); }

// The level counts what has been bought, so it is also the index of the next price. An unknown row
// gives 0 here and 0 in Levels, which CanBuy reads as sold out.
int MetaUpgradeManager::Level(RowType _row) {
    switch (_row) {
        case CAR_WASH_SPEED: return MetaGameSaveData::GetCarWashSpeedLevel();
        case NUMBER_OF_CARS: return MetaGameSaveData::GetNumberOfCarsLevel();
        case CAR_WASH_QUALITY: return MetaGameSaveData::GetCarWashQualityLevel();
        case EMPLOYMENT: return MetaGameSaveData::GetEmploymentLevel();
        default: return 0;
    }
}

// A row has as many levels as its price table has entries, so adding a price adds a level without
// a change here.
int MetaUpgradeManager::Levels(RowType _row) {
    switch (_row) {
        case CAR_WASH_SPEED: return static_cast<int>(MetaGameParameters::UPGRADE_WASH_SPEED_PRICE.size());
        case NUMBER_OF_CARS: return static_cast<int>(MetaGameParameters::UPGRADE_NUMBER_OF_CARS_PRICE.size());
        case CAR_WASH_QUALITY: return static_cast<int>(MetaGameParameters::UPGRADE_WASH_CAR_QUALITY_PRICE.size());
        case EMPLOYMENT: return static_cast<int>(MetaGameParameters::EMPLOYMENT_PRICE.size());
        default: return 0;
    }
}

MetaGameParameters::PriceRow MetaUpgradeManager::Price(RowType _row, int _level) {
    // The tables are indexed without a check of their own below. A row at its top level lands here
    // too: level 5 of 5 has no entry 5. The {0, 0} means no price, not a free level, so test the
    // level first as CanBuy does.
    if (_level < 0 || _level >= Levels(_row)) return {0, 0};
    switch (_row) {
        case CAR_WASH_SPEED: return MetaGameParameters::UPGRADE_WASH_SPEED_PRICE[_level];
        case NUMBER_OF_CARS: return MetaGameParameters::UPGRADE_NUMBER_OF_CARS_PRICE[_level];
        case CAR_WASH_QUALITY: return MetaGameParameters::UPGRADE_WASH_CAR_QUALITY_PRICE[_level];
        case EMPLOYMENT: return MetaGameParameters::EMPLOYMENT_PRICE[_level];
        default: return {0, 0};
    }
}

bool MetaUpgradeManager::CanBuy(RowType _row) {
    // With 2 of 5 levels bought, entry 2, the third price, is the one asked. price[0] is in meta
    // points and price[1] in coins; both must be covered, and a balance equal to the price is
    // enough.
    const int level = Level(_row);
    if (level >= Levels(_row)) return false;
    const MetaGameParameters::PriceRow price = Price(_row, level);
    return MetaGameSaveData::GetHaveMetaPoint() >= price[0] && GameSaveData::GetHavePoint() >= price[1];
}

void MetaUpgradeManager::OnEnable() {
    SingletonCustom::OnEnable();
    // A show cut off by disabling the object must not leave Buy locked.
    showing_ = false;
    SetActive(rootObj.Get(), false);
}

// Serves both the first opening and the return from a show, so it sets everything a show or an
// earlier visit may have changed.
void MetaUpgradeManager::Show() {
    showing_ = false;
    // Comes before the bars are set: a ProgressBar empties itself in OnEnable, so a value given
    // before it wakes would be lost.
    SetActive(rootObj.Get(), true);
    SetActive(tempHideObj.Get(), true);
    for (int r = 0; r < ROW_NUM; ++r) {
        const auto row = static_cast<RowType>(r);
        // Level 2 of 5 fills the bar to 0.4.
        if (ProgressBar* bar = rows[r].bar.Get()) bar->SetValue(static_cast<float>(Level(row)), 0, static_cast<float>(Levels(row)));
        UpdateRow(row);
    }
    // The coin balance is shown while the dialog is up, and the option and home buttons make way
    // for it; Hide reverses all three.
    if (CommonUIManager* common = CommonUIManager::Instance()) {
        common->SetPointText(GameSaveData::GetHavePoint());
        common->SetActivePoint(true);
        common->SetActiveOptionButton(false);
        common->ShowHomeButton(false);
    }
    SetActive(tutorialFadeObj.Get(), MetaTutorialManager::IsStep(MetaTutorialManager::UPGRADE));
}

void MetaUpgradeManager::Hide() {
    // Running tweens are not stopped here. EndShow still comes, finds the dialog closed and does
    // not reopen it.
    showing_ = false;
    SetActive(rootObj.Get(), false);
    if (CommonUIManager* common = CommonUIManager::Instance()) {
        common->SetActivePoint(false);
        common->SetActiveOptionButton(true);
        common->ShowHomeButton(true);
    }
}

// Relies on the hierarchy: each price text has its own parent, and the parent of the meta price's
// parent is the block holding both. If a link is missing, that object is skipped.
void MetaUpgradeManager::UpdateRow(RowType row) {
    const Row& r = rows[row];
    eng::GameObject* metaParent = ParentOf(r.metaPriceText);
    eng::GameObject* coinParent = ParentOf(r.priceText);
    eng::GameObject* block = metaParent && metaParent->transform()->Parent() ? metaParent->transform()->Parent()->gameObject() : nullptr;
    const int level = Level(row);
    // At the top level there is no next price to read, so the block gives way to the mark and the
    // texts keep their old numbers.
    if (level >= Levels(row)) {
        SetActive(block, false);
        SetActive(r.maxText.Get(), true);
        return;
    }
    const MetaGameParameters::PriceRow price = Price(row, level);
    if (auto* t = TextOf(r.metaPriceText)) t->SetText(std::to_string(price[0]));
    if (auto* t = TextOf(r.priceText)) t->SetText(std::to_string(price[1]));
    SetActive(block, true);
    SetActive(r.maxText.Get(), false);
    SetActive(metaParent, true);
    SetActive(coinParent, true);
    // Both lines go back to their normal place first, as an earlier level of the same row may have
    // moved one or hidden it.
    SetLocalY(metaParent, 0);
    SetLocalY(coinParent, 0);
    // Only the wash speed has a price with a part of zero: the other line goes
    // and the one left sits in the middle.
    if (row != CAR_WASH_SPEED) return;
    // A price of {5, 0} hides the coin line and moves the meta line by -20; {0, 300} hides the
    // meta line and moves the coin line by +20. With both parts zero, or neither, both lines stay.
    if (price[1] == 0 && price[0] != 0) {
        SetLocalY(metaParent, -PRICE_LINE_OFFSET);
        SetActive(coinParent, false);
    } else if (price[0] == 0 && price[1] != 0) {
        SetLocalY(coinParent, PRICE_LINE_OFFSET);
        SetActive(metaParent, false);
    }
}

void MetaUpgradeManager::ClickCloseButton() {
    // The tutorial keeps the dialog open until its wash-speed upgrade is bought.
    if (MetaTutorialManager::IsStep(MetaTutorialManager::UPGRADE)) return;
    if (AudioManager* a = AudioManager::Instance()) a->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON);
    Hide();
}

// Does not check the balances, so CanBuy must have passed. Each text is written after its balance
// is reduced and so shows what is left.
void MetaUpgradeManager::UsePoint(int _useMetaPoint, int _usePoint) {
    MetaGameSaveData::ReduceHaveMetaPoint(_useMetaPoint, true);
    if (MetaUIManager* ui = MetaUIManager::Instance()) ui->SetMetaPointText(MetaGameSaveData::GetHaveMetaPoint());
    GameSaveData::ReduceHavePoint(_usePoint, true);
    if (CommonUIManager* common = CommonUIManager::Instance()) common->SetPointText(GameSaveData::GetHavePoint());
}

bool MetaUpgradeManager::Buy(RowType row) {
    // While a show runs, a second purchase would start another set of camera tweens over the
    // first.
    if (showing_ || !CanBuy(row)) return false;
    if (AudioManager* a = AudioManager::Instance()) a->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON);
    // Read before the level goes up; afterwards Level would point at the following price.
    const MetaGameParameters::PriceRow price = Price(row, Level(row));
    {
        // The meta points, the coins and the level bought are one purchase:
        // saved together or not at all (and with them the tutorial's step it ends).
        eng::Prefs::Transaction purchase;
        UsePoint(price[0], price[1]);
        switch (row) {
            case CAR_WASH_SPEED: MetaGameSaveData::AddUpgradeCarWashSpeed(); break;
            case NUMBER_OF_CARS: MetaGameSaveData::AddUpgradeNumberOfCars(); break;
            case CAR_WASH_QUALITY: MetaGameSaveData::AddUpgradeCarWashQuality(); break;
            case EMPLOYMENT: MetaGameSaveData::AddUpgradeEmployment(); break;
            default: break;
        }
        // Moves the tutorial on inside the transaction's scope, so the step cannot be saved
        // without the upgrade that ends it.
        if (row == CAR_WASH_SPEED && MetaTutorialManager::IsStep(MetaTutorialManager::UPGRADE))
            if (MetaTutorialManager* tour = MetaTutorialManager::Instance()) {
                tour->SetState(MetaTutorialManager::WAITING_CLEAR);
                if (MetaUIManager* ui = MetaUIManager::Instance()) ui->HideAllArrow();
                SetActive(tutorialFadeObj.Get(), false);
            }
    }
    // The scope above has closed, and Level now gives the new level: the bar grows and the next
    // price or the top-level mark appears.
    if (ProgressBar* bar = rows[row].bar.Get()) bar->SetValue(static_cast<float>(Level(row)), 0, static_cast<float>(Levels(row)));
    UpdateRow(row);
    return true;
}

void MetaUpgradeManager::ClickUpgradeCarWashSpeed() {
    // A refused purchase leaves the lanes and the camera alone. The lanes are upgraded before the
    // show starts, so the camera has the new state to look at.
    if (!Buy(CAR_WASH_SPEED)) return;
    if (CarWashManager* lanes = CarWashManager::Instance()) lanes->UpgradeSpeedLevel(false);
    CameraShow();
}

void MetaUpgradeManager::ClickUpgradeNumberOfCars() {
    // The tutorial's upgrade is the wash speed: this button waits for later.
    if (MetaTutorialManager::IsStep(MetaTutorialManager::UPGRADE)) return;
    // Taken before Buy raises the level, to compare with afterwards: if both levels give 2 lanes
    // there is no show and the dialog stays up.
    const int lanesBefore = MetaGameParameters::LaneNum(Level(NUMBER_OF_CARS));
    if (!Buy(NUMBER_OF_CARS)) return;
    if (CarWashManager* lanes = CarWashManager::Instance()) lanes->UpgradeCarsLevel(false);
    // Only a level that opens a lane has something to show.
    if (MetaGameParameters::LaneNum(Level(NUMBER_OF_CARS)) != lanesBefore) CameraShow();
}

void MetaUpgradeManager::ClickUpgradeCarWashQuality() {
    if (!Buy(CAR_WASH_QUALITY)) return;
    if (CarWashManager* lanes = CarWashManager::Instance()) lanes->UpgradeCarWashQuality(false);
    CameraShow();
}

void MetaUpgradeManager::ClickUpgradeEmployment() {
    if (!Buy(EMPLOYMENT)) return;
    // The staff is brought up to the new level first, because EmployeeShow then asks HiredAt for
    // the employee of that level.
    if (MetaEmployeeManager* staff = MetaEmployeeManager::Instance()) staff->UpdateEmployee();
    EmployeeShow(Level(EMPLOYMENT));
}

// Without a stage or a camera it returns before showing_ is set, so the dialog stays usable after
// the purchase.
void MetaUpgradeManager::CameraShow() {
    MetaStageManager* stage = MetaStageManager::Instance();
    eng::Camera* cam = stage ? stage->camera.Get() : nullptr;
    if (!cam) return;
    showing_ = true;
    SetActive(tempHideObj.Get(), false);
    // Kept before the first tween overwrites it; the second tween brings the camera back to this
    // size.
    const float size = cam->orthographicSize;
    // The setter goes through a reference and tests it at each step, as the camera may be gone
    // before the tweens end.
    const eng::Ref<eng::Camera> camRef = cam;
    auto setSize = [camRef](float v) {
        if (eng::Camera* c = camRef.Get()) c->orthographicSize = v;
    };
    // The zoom out takes 0.2 s, the return starts at 3.5 s and ends at about 3.7 s, when EndShow
    // runs. In between the camera rests at size 30.
    eng::Tween::Value(SHOW_SIZE_FROM, SHOW_SIZE_TO, SHOW_ZOOM_TIME, setSize).SetTarget(this);
    eng::Tween::Value(SHOW_SIZE_TO, size, SHOW_ZOOM_TIME, setSize).SetDelay(SHOW_RETURN_DELAY).SetTarget(this).OnComplete([this] {
        EndShow();
    });
}

void MetaUpgradeManager::EmployeeShow(int level) {
    MetaStageManager* stage = MetaStageManager::Instance();
    MetaEmployeeManager* staff = MetaEmployeeManager::Instance();
    MetaEmployee* hired = staff ? staff->HiredAt(level) : nullptr;
    eng::Camera* cam = stage ? stage->camera.Get() : nullptr;
    const MetaCharacter* chara = MetaCharacter::Instance();
    // All three are needed: the employee as the target, the character as the place to return to.
    // If one is missing the purchase stands and nothing is shown.
    if (!cam || !hired || !chara) return;
    showing_ = true;
    SetActive(tempHideObj.Get(), false);
    staff->PlaySmokeEffect(hired->transform());
    eng::Transform* camT = cam->transform();
    // The camera reaches the employee after 0.2 s and leaves at 2 s. Both targets are worked out
    // now, which holds because the character stands still while the dialog is open.
    eng::Tween::Move(camT, hired->transform()->Position() + stage->cameraOffset, SHOW_MOVE_TIME).SetTarget(this);
    eng::Tween::Move(camT, chara->transform()->Position() + stage->cameraOffset, SHOW_MOVE_TIME)
        .SetDelay(SHOW_EMPLOYEE_HOLD)
        .SetTarget(this)
        .OnComplete([this] { EndShow(); });
}

void MetaUpgradeManager::EndShow() {
    showing_ = false;
    // The dialog may have been hidden during the show. If it is still open, Show brings back the
    // part that stepped aside and refreshes the rows.
    if (IsOpenDialog()) Show();
}

}  // namespace game
