// The shop's upgrade dialog and its staff, played headless through the touch
// path: the dialog opened from the upgrade spot, purchases paid in meta points
// and coins together (and saved together), the camera shows that follow them,
// rows at their ceiling, and the employees doing their stations' jobs.
#include "e2e/CarWashFixture.h"

#include <map>
#include <string>

#include "content/carwash/ShopDataFile.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "game/carwash/CarWashManager.h"
#include "game/carwash/MetaCharacter.h"
#include "game/carwash/MetaEmployee.h"
#include "game/carwash/MetaEmployeeManager.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaUIManager.h"
#include "game/carwash/MetaUpgradeManager.h"
#include "game/carwash/ProgressBar.h"
#include "game/flow/CommonUIManager.h"
#include "game/save/GameSaveData.h"
#include "game/save/MetaGameSaveData.h"

using namespace game;
using testing_support::CarWashTest;

namespace {

const content::carwash::ShopLayout& Layout() { return content::carwash::CurrentShopLayout(); }

std::string Text(const eng::Ref<eng::Component>& c) {
    const auto* t = dynamic_cast<const eng::Texted*>(c.Get());
    return t ? t->GetText() : "";
}
bool Active(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
eng::GameObject* ParentOf(const eng::Ref<eng::Component>& c) { return c->transform()->Parent()->gameObject(); }

class CarWashUpgrades : public CarWashTest {
protected:
    // A shop whose tour is done, with these balances and levels; no car today
    // unless `customers` says otherwise.
    void Open(int metaPoints, int coins, const std::map<std::string, int>& levels = {}, int customers = 0) {
        Boot([=] {
            eng::Prefs::SetInt("IS_PLAY_META_TUTORIAL", 1);
            eng::Prefs::SetInt("NUMBER_OF_REMAINING_CUSTOMERS", customers);
            eng::Prefs::SetInt("HAVE_META_POINT", metaPoints);
            eng::Prefs::SetInt("HAVE_POINT", coins);
            for (const auto& [key, value] : levels) eng::Prefs::SetInt(key, value);
        });
        EnterShop();
        dialog = MetaUpgradeManager::Instance();
        ASSERT_NE(dialog, nullptr);
    }
    void OpenDialog() {
        ASSERT_TRUE(WalkTo(Layout().upgrade));
        ASSERT_TRUE(WaitFor([&] { return dialog->IsOpenDialog(); }, 3));
    }
    // A tap on a dialog button, and the moment its click arrives after the finger lifts.
    void Press(const eng::GameObject* button) {
        Tap(button);
        Seconds(0.4f);
    }
    MetaUpgradeManager* dialog = nullptr;
};

TEST_F(CarWashUpgrades, WashSpeedFromLevelZeroCostsAHundredMetaPointsAndNoCoinsAndTheCameraShowsIt) {
    Open(150, 0);
    OpenDialog();
    eng::Camera* cam = MetaStageManager::Instance()->camera.Get();
    const eng::Vector3 camAt = cam->transform()->Position();
    const float size = cam->orthographicSize;
    CommonUIManager* common = CommonUIManager::Instance();
    EXPECT_FALSE(chara->joystick->gameObject()->activeSelf());
    EXPECT_FALSE(common->homeButtonObj->activeInHierarchy());

    // Meta points only: the coin line goes and the meta line sits in the middle.
    const MetaUpgradeManager::Row& speed = dialog->rows[MetaUpgradeManager::CAR_WASH_SPEED];
    EXPECT_EQ(Text(speed.metaPriceText), "100");
    EXPECT_FALSE(ParentOf(speed.priceText)->activeSelf());
    EXPECT_FLOAT_EQ(ParentOf(speed.metaPriceText)->transform()->LocalPosition().y, -20);
    // The other rows show both prices.
    const MetaUpgradeManager::Row& cars = dialog->rows[MetaUpgradeManager::NUMBER_OF_CARS];
    EXPECT_EQ(Text(cars.metaPriceText), "500");
    EXPECT_EQ(Text(cars.priceText), "500");
    EXPECT_TRUE(ParentOf(cars.priceText)->activeSelf());

    Press(speed.button.Get());
    EXPECT_EQ(MetaGameSaveData::GetHaveMetaPoint(), 50);
    EXPECT_EQ(GameSaveData::GetHavePoint(), 0);
    EXPECT_EQ(MetaGameSaveData::GetCarWashSpeedLevel(), 1);
    // The price, the coins and the level reached the file together, at once.
    auto disk = eng::SettingsStore::Open(dir.path());
    EXPECT_EQ(disk->GetInt("HAVE_META_POINT"), 50);
    EXPECT_EQ(disk->GetInt("UPGRADE_CAR_WASH_SPEED_LEVEL"), 1);
    EXPECT_EQ(Text(speed.metaPriceText), "1000");
    EXPECT_EQ(Text(speed.priceText), "1000");
    EXPECT_NEAR(speed.bar->Fill(), 1.0f / 8, 1e-5f);

    // The window steps aside while the camera zooms out over the lanes, then comes back.
    EXPECT_TRUE(dialog->IsOpenDialog());
    EXPECT_FALSE(dialog->tempHideObj->activeSelf());
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, MetaUpgradeManager::SHOW_SIZE_TO);
    Seconds(3.4f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, size);
    EXPECT_TRUE(dialog->tempHideObj->activeSelf());
    // Open all along: the camera stayed where it was.
    EXPECT_EQ(cam->transform()->Position(), camAt);

    Press(dialog->closeButton.Get());
    EXPECT_FALSE(dialog->IsOpenDialog());
    EXPECT_TRUE(common->homeButtonObj->activeInHierarchy());
    // The character has to step off the spot before it opens the dialog again.
    Seconds(1);
    EXPECT_FALSE(dialog->IsOpenDialog());
}

TEST_F(CarWashUpgrades, ARowAtItsCeilingOrBeyondTheBalancesSellsNothing) {
    // Quality at its top level; employment one short of it; plenty of meta points but coins for nothing but speed.
    Open(100000, 900, {{"UPGRADE_CAR_WASH_QUALITY_LEVEL", 5}, {"UPGRADE_EMPLOYMENT_LEVEL", 3}});
    OpenDialog();
    const MetaUpgradeManager::Row& quality = dialog->rows[MetaUpgradeManager::CAR_WASH_QUALITY];
    EXPECT_TRUE(quality.maxText->activeSelf());
    EXPECT_FALSE(ParentOf(quality.metaPriceText)->transform()->Parent()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(quality.bar->Fill(), 1.0f);
    struct Case {
        MetaUpgradeManager::RowType row;
        const char* why;
    } refused[] = {{MetaUpgradeManager::CAR_WASH_QUALITY, "at its ceiling"},
                   {MetaUpgradeManager::EMPLOYMENT, "50000 coins short"},
                   {MetaUpgradeManager::NUMBER_OF_CARS, "500 coins, 900 held: buys"}};
    for (const Case& c : refused) {
        const int level = MetaUpgradeManager::Level(c.row);
        const int meta = MetaGameSaveData::GetHaveMetaPoint();
        Press(dialog->rows[c.row].button.Get());
        if (c.row == MetaUpgradeManager::NUMBER_OF_CARS) {
            // Level 1 opens no lane: bought without a show, the window stays.
            EXPECT_EQ(MetaUpgradeManager::Level(c.row), level + 1) << c.why;
            EXPECT_EQ(GameSaveData::GetHavePoint(), 400) << c.why;
            EXPECT_TRUE(dialog->tempHideObj->activeSelf()) << c.why;
            continue;
        }
        EXPECT_EQ(MetaUpgradeManager::Level(c.row), level) << c.why;
        EXPECT_EQ(MetaGameSaveData::GetHaveMetaPoint(), meta) << c.why;
        EXPECT_EQ(GameSaveData::GetHavePoint(), 900) << c.why;
        EXPECT_TRUE(dialog->tempHideObj->activeSelf()) << c.why;
    }
    // Two more levels of cars: level 3 opens the second lane, and that is shown.
    eng::Camera* cam = MetaStageManager::Instance()->camera.Get();
    Press(dialog->rows[MetaUpgradeManager::NUMBER_OF_CARS].button.Get());  // 1000 coins: refused
    EXPECT_EQ(MetaGameSaveData::GetNumberOfCarsLevel(), 1);
    GameSaveData::AddHavePoint(5000, true);
    Press(dialog->rows[MetaUpgradeManager::NUMBER_OF_CARS].button.Get());
    EXPECT_TRUE(dialog->tempHideObj->activeSelf());
    Press(dialog->rows[MetaUpgradeManager::NUMBER_OF_CARS].button.Get());
    EXPECT_EQ(MetaGameSaveData::GetNumberOfCarsLevel(), 3);
    EXPECT_FALSE(dialog->tempHideObj->activeSelf());
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, MetaUpgradeManager::SHOW_SIZE_TO);
    ASSERT_TRUE(WaitFor([&] { return CarWashManager::Instance()->laneNum == 2; }, 2));
    Seconds(3.4f);
    EXPECT_TRUE(dialog->tempHideObj->activeSelf());
}

TEST_F(CarWashUpgrades, HiringTheCashierShowsHimInSmokeThenTheCameraReturnsAndTheDialogReopens) {
    Open(60000, 60000, {{"UPGRADE_EMPLOYMENT_LEVEL", 3}});
    MetaEmployeeManager* staff = MetaEmployeeManager::Instance();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Active(staff->carWashButtonPressors[i].Get())) << i;
    EXPECT_FALSE(Active(staff->cashier.Get()));
    OpenDialog();
    MetaStageManager* stage = MetaStageManager::Instance();
    eng::Transform* cam = stage->camera->transform();
    Press(dialog->rows[MetaUpgradeManager::EMPLOYMENT].button.Get());
    EXPECT_EQ(MetaGameSaveData::GetEmploymentLevel(), 4);
    EXPECT_EQ(MetaGameSaveData::GetHaveMetaPoint(), 10000);
    EXPECT_EQ(GameSaveData::GetHavePoint(), 10000);
    EXPECT_TRUE(Active(staff->cashier.Get()));
    EXPECT_TRUE(staff->smokeEffect->IsPlaying());
    Seconds(0.2f);
    EXPECT_LT(glm::distance(cam->Position(), staff->cashier->transform()->Position() + stage->cameraOffset), 1e-3f);
    EXPECT_FALSE(dialog->tempHideObj->activeSelf());
    Seconds(2);
    EXPECT_LT(glm::distance(cam->Position(), chara->transform()->Position() + stage->cameraOffset), 1e-3f);
    EXPECT_TRUE(dialog->tempHideObj->activeSelf());
    EXPECT_TRUE(dialog->rows[MetaUpgradeManager::EMPLOYMENT].maxText->activeSelf());
}

TEST_F(CarWashUpgrades, AnEmployeeAtLevelOnePressesButtonZeroAndThePlayerThereGetsNoBar) {
    Open(0, 0, {{"UPGRADE_EMPLOYMENT_LEVEL", 1}}, 1);
    MetaEmployee* presser = MetaEmployeeManager::Instance()->carWashButtonPressors[0].Get();
    ASSERT_TRUE(Active(presser));
    // The player waits in the button's zone, beside the employee, who does the job alone.
    ASSERT_TRUE(WalkTo(Layout().buttons[0] + eng::Vector2(0, 1.0f)));
    MetaUIManager* ui = MetaUIManager::Instance();
    bool playerBar = false, sign = false, employeeBar = false;
    ASSERT_TRUE(WaitFor(
        [&] {
            playerBar |= chara->IsActionBarShown();
            sign |= ui->IsShowSign(MetaUIManager::SIGN_CAR_WASH_BUTTON_0);
            employeeBar |= presser->IsActionBarShown();
            return presser->JobCount() == 1;
        },
        60));
    EXPECT_TRUE(employeeBar);
    EXPECT_FALSE(playerBar);
    EXPECT_FALSE(sign);
    EXPECT_EQ(chara->PaymentCount(), 0);
}

TEST_F(CarWashUpgrades, FourEmployeesServeTheDayAloneAndTheLastPaymentStartsTheConfetti) {
    Open(0, 0, {{"UPGRADE_EMPLOYMENT_LEVEL", 4}}, 5);
    MetaUIManager* ui = MetaUIManager::Instance();
    MetaEmployee* cashier = MetaEmployeeManager::Instance()->cashier.Get();
    bool paySign = false;
    ASSERT_TRUE(WaitFor(
        [&] {
            // With the cashier at the till the register never calls the player.
            paySign |= MetaGameSaveData::GetNumberOfRemainingCustomers() > 0 && ui->IsShowSign(MetaUIManager::SIGN_CAR_WASH_REGISTER);
            return ui->IsPlayingConfetti();
        },
        300));
    EXPECT_FALSE(paySign);
    EXPECT_EQ(cashier->JobCount(), 5);
    EXPECT_EQ(MetaGameSaveData::GetHaveMetaPoint(), 500);
    EXPECT_EQ(MetaGameSaveData::GetNumberOfRemainingCustomers(), 0);
    EXPECT_EQ(chara->PaymentCount(), 0);
    // The no-car sign shows all the same.
    Frames(2);
    EXPECT_TRUE(ui->IsShowSign(MetaUIManager::SIGN_CAR_WASH_REGISTER));
}

}  // namespace
