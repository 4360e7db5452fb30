// The car wash's lanes played headless: cars come in and queue at the foam
// washer, the washer's sign shows once it is ready, the character stands in
// the button's zone until its bar fills, and the washer lets in a batch of
// the number-of-cars level + 1, closing early when no car comes for 3 s.
// Lanes open by level, and the next car takes the lane CheckLaneNo picks.
#include "e2e/CarWashFixture.h"

#include "content/carwash/ShopDataFile.h"
#include "engine/app/Settings.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/carwash/CarWashCar.h"
#include "game/carwash/CarWashManager.h"
#include "game/carwash/CarWasher.h"
#include "game/carwash/CarWasherMachine.h"
#include "game/carwash/MetaCharacter.h"
#include "game/carwash/MetaGameScene.h"
#include "game/carwash/MetaUIManager.h"
#include "game/debug/DebugManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/save/MetaGameSaveData.h"

using namespace game;
using testing_support::CarWashTest;

namespace {

int CarsIn(CarWashCar::State state) {
    int n = 0;
    for (auto& car : CarWashManager::Instance()->carList)
        if (car && car->state == state) n++;
    return n;
}

CarWashCar* FirstCar() {
    auto& list = CarWashManager::Instance()->carList;
    return list.empty() ? nullptr : list.front().Get();
}

const content::carwash::ShopLayout& Layout() { return content::carwash::CurrentShopLayout(); }

class CarWashLanes : public CarWashTest {
protected:
    // Waits until the first washer's sign shows, then stands in its button's zone.
    void PressWasherZero() {
        MetaUIManager* ui = MetaUIManager::Instance();
        ASSERT_TRUE(WaitFor([ui] { return ui->IsShowSign(MetaUIManager::SIGN_CAR_WASH_BUTTON_0); }, 40));
        ASSERT_TRUE(WalkTo(Layout().buttons[0])) << CharacterOnPlan().x << ", " << CharacterOnPlan().y;
    }
};

TEST_F(CarWashLanes, StandingOnTheReadyButtonLetsTheWaitingCarIntoTheFoam) {
    Boot();
    EnterShop();
    CarWasher* foam = CarWashManager::Instance()->Washer(0);
    ASSERT_TRUE(WaitFor([] { return CarsIn(CarWashCar::WAIT_0) == 1; }, 30));
    // Pressable at once, but the sign (and the zone) wait half a second more.
    ASSERT_TRUE(WaitFor([foam] { return foam->switchFlg; }, 1));
    EXPECT_FALSE(MetaUIManager::Instance()->IsShowSign(MetaUIManager::SIGN_CAR_WASH_BUTTON_0));
    // Standing in the zone before that starts no bar.
    ASSERT_TRUE(WalkTo(Layout().buttons[0]));
    PressWasherZero();
    // Half a second of bar, then the press: the machines run and the car rolls in.
    ASSERT_TRUE(WaitFor([foam] { return foam->admissionNum == 1; }, 1.5f));
    EXPECT_FALSE(foam->switchFlg);
    EXPECT_EQ(chara->State(), MetaCharacter::ACTION);
    EXPECT_FALSE(foam->machineStopFlg);
    Seconds(0.2f);
    EXPECT_FALSE(MetaUIManager::Instance()->IsShowSign(MetaUIManager::SIGN_CAR_WASH_BUTTON_0));
    CarWashCar* car = FirstCar();
    ASSERT_TRUE(WaitFor([car] { return car->foamObj->activeSelf(); }, 5));
    EXPECT_FALSE(car->dirtObj->activeSelf());
    // Out of the foam, it waits at the polish washer; the foam washer rests again.
    ASSERT_TRUE(WaitFor([car] { return car->state == CarWashCar::WAIT_1; }, 10));
    EXPECT_EQ(foam->admissionNum, 0);
    EXPECT_TRUE(CarWashManager::Instance()->Washer(1)->switchFlg);
}

TEST_F(CarWashLanes, APressLetsInAtMostTheLevelPlusOneCarsAndTheRestWaitForTheNext) {
    for (int level : {0, 2}) {
        Boot([level] { eng::Prefs::SetInt("UPGRADE_NUMBER_OF_CARS_LEVEL", level); });
        EnterShop();
        // Every car of the day queued up before the press.
        ASSERT_TRUE(WaitFor([] { return CarWashManager::Instance()->createCarNum == 0; }, 40)) << level;
        Seconds(3);
        PressWasherZero();
        CarWasher* foam = CarWashManager::Instance()->Washer(0);
        ASSERT_TRUE(WaitFor([foam] { return foam->admissionNum > 0; }, 2)) << level;
        // Off the button: standing on it would press again as soon as it is ready.
        Seconds(0.5f);
        ASSERT_TRUE(WalkTo(Layout().characterStart));
        Seconds(6);
        int inside = 0;
        for (auto& car : CarWashManager::Instance()->carList)
            if (car->state >= CarWashCar::WASHER_0) inside++;
        EXPECT_EQ(inside, level + 1) << level;
        EXPECT_FALSE(foam->admissionFlg) << level;
        PressHome();
    }
}

TEST_F(CarWashLanes, LanesOpenByTheNumberOfCarsLevel) {
    struct Case {
        int level, lanes;
    } cases[] = {{0, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {8, 3}};
    for (const Case& c : cases) {
        Boot([c] { eng::Prefs::SetInt("UPGRADE_NUMBER_OF_CARS_LEVEL", c.level); });
        EnterShop();
        CarWashManager* m = CarWashManager::Instance();
        EXPECT_EQ(m->laneNum, c.lanes) << c.level;
        Seconds(0.6f);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(m->laneList[i]->activeSelf(), i < c.lanes) << c.level << " lane " << i;
        PressHome();
    }
}

TEST_F(CarWashLanes, ANewLaneOpensASecondAfterTheUpgradeWithAPopAndAPuff) {
    struct Case {
        int from, lane;
        float puff;
    } cases[] = {{2, 1, 7}, {5, 2, 9}};
    for (const Case& c : cases) {
        Boot([c] { eng::Prefs::SetInt("UPGRADE_NUMBER_OF_CARS_LEVEL", c.from); });
        EnterShop();
        CarWashManager* m = CarWashManager::Instance();
        MetaGameSaveData::AddUpgradeNumberOfCars();
        m->UpgradeCarsLevel(false);
        Seconds(0.9f);
        EXPECT_FALSE(m->laneList[c.lane]->activeSelf());
        Seconds(0.2f);
        ASSERT_TRUE(m->laneList[c.lane]->activeSelf());
        EXPECT_GT(m->laneList[c.lane]->transform()->LocalScale().x, 1.05f);
        Seconds(0.6f);
        EXPECT_NEAR(m->laneList[c.lane]->transform()->LocalScale().x, 1.0f, 1e-3f);
        EXPECT_NEAR(m->laneSmokeEffect->transform()->LocalScale().x, c.puff, 1e-3f);
        EXPECT_TRUE(m->laneSmokeEffect->IsAlive());
        PressHome();
    }
}

TEST_F(CarWashLanes, TheNextCarGoesToTheLaneWithTheFewestCarsGivingTheLaterLanesAHeadStart) {
    Boot();
    EnterShop();
    CarWashManager* m = CarWashManager::Instance();
    struct Case {
        int lanes;
        std::array<int, 3> cars;
        int lane;
    } cases[] = {
        {1, {9, 0, 0}, 0},  {2, {8, 10, 0}, 1}, {2, {8, 11, 0}, 0}, {2, {7, 7, 0}, 0},   {2, {3, 2, 0}, 1},
        {3, {8, 10, 13}, 1}, {3, {8, 12, 13}, 2}, {3, {2, 2, 2}, 0},  {3, {5, 4, 4}, 1}, {3, {3, 8, 9}, 0},
    };
    for (const Case& c : cases) {
        m->laneNum = c.lanes;
        m->laneCarNum = c.cars;
        EXPECT_EQ(m->CheckLaneNo(), c.lane) << c.lanes << " lanes " << c.cars[0] << "/" << c.cars[1] << "/" << c.cars[2];
    }
}

}  // namespace

namespace {

// D, W and A press the washers' buttons, R starts the lanes over; only in a
// debug run (a player's keyboard does nothing).
TEST_F(CarWashLanes, DevelopmentKeysPressTheWashersOnlyInADebugRun) {
    Boot();
    EnterShop();
    CarWasher* foam = CarWashManager::Instance()->Washer(0);
    ASSERT_TRUE(WaitFor([foam] { return foam->switchFlg; }, 30));
    eng::InputScript::TapKey(eng::KeyCode::D);
    Frames(3);
    EXPECT_EQ(foam->admissionNum, 0);

    struct DebugRun {
        DebugRun() {
            DebugManager::SetDebug(true);
            eng::Input::SetDevelopmentKeysEnabled(true);
        }
        ~DebugRun() {
            DebugManager::SetDebug(false);
            eng::Input::SetDevelopmentKeysEnabled(false);
        }
    } debugRun;
    eng::InputScript::TapKey(eng::KeyCode::D);
    Frames(3);
    EXPECT_EQ(foam->admissionNum, 1);
    eng::InputScript::TapKey(eng::KeyCode::R);
    Frames(2);
    EXPECT_EQ(foam->admissionNum, 0);
    EXPECT_EQ(CarWashManager::Instance()->createIndex, 1);  // the lanes began again: one car so far
}

// The start_screen setting opens the shop once the title is up, with no touch.
TEST_F(CarWashLanes, TheStartScreenSettingOpensTheShopAtOnce) {
    eng::Settings::Set("start_screen", "carwash");
    Boot();
    eng::Settings::Clear();
    ASSERT_TRUE(WaitFor([] { return GameManager::Instance()->CurrentState() == GameManager::METAGAME; }, 2));
    EXPECT_TRUE(scene->rootObj->activeSelf());
    EXPECT_TRUE(CommonUIManager::Instance()->homeButtonObj->activeSelf());
}

}  // namespace
