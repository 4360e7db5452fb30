// A washer's admission cycle on its own: a lane manager, the washer and cars
// whose states the test sets, the way the route would.
#include <gtest/gtest.h>

#include "engine/prefs/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "game/carwash/CarWashCar.h"
#include "game/carwash/CarWashManager.h"
#include "game/carwash/CarWasher.h"
#include "game/carwash/CarWasherMachine.h"
#include "support/Headless.h"

using namespace game;

namespace {

class CarWasherTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        manager = eng::GameObject::Create("CarWashManager")->AddComponent<CarWashManager>();
        washer = eng::GameObject::Create("FoamWasher")->AddComponent<CarWasher>();
        machine = eng::GameObject::Create("Machine")->AddComponent<CarWasherMachine>();
        washer->machineList.emplace_back(machine);
        manager->carWasher.emplace_back(washer);
    }
    // A car inside the washer whose moving or standing the test decides.
    CarWashCar* Car(CarWashCar::State state, bool standing) {
        auto* car = eng::GameObject::Create("Car")->AddComponent<CarWashCar>();
        manager->carList.emplace_back(car);
        car->SetEnabled(false);
        car->state = state;
        car->stopFlg = standing;
        return car;
    }
    // A car waits at the entrance (and tells the washer so every frame); the
    // last batch is out: the button may be pressed.
    void MakePressable() {
        washer->Init();
        if (!waiting) {
            waiting = eng::GameObject::Create("WaitingCar")->AddComponent<CarWashCar>();
            waiting->state = CarWashCar::WAIT_0;
        }
        Frames(2);
        ASSERT_TRUE(washer->switchFlg);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    CarWashManager* manager = nullptr;
    CarWasher* washer = nullptr;
    CarWasherMachine* machine = nullptr;
    CarWashCar* waiting = nullptr;
};

TEST_F(CarWasherTest, APressAdmitsTheLevelPlusOneCars) {
    for (int level : {0, 3, 8}) {
        eng::Prefs::SetInt("UPGRADE_NUMBER_OF_CARS_LEVEL", level);
        MakePressable();
        // Pressable for half a second before the button's zone works.
        EXPECT_FALSE(manager->CheckSwitchOn(0));
        Seconds(0.55f);
        EXPECT_TRUE(manager->CheckSwitchOn(0));
        waiting->SetEnabled(false);  // it is let in by hand below
        manager->SwitchOn(0);
        EXPECT_TRUE(washer->admissionFlg);
        EXPECT_FALSE(washer->switchFlg);
        for (int i = 0; i < level + 1; ++i) {
            EXPECT_TRUE(washer->admissionFlg) << level << " car " << i;
            washer->Admission(nullptr);
        }
        EXPECT_FALSE(washer->admissionFlg) << level;
        EXPECT_EQ(washer->admissionNum, level + 1);
        waiting->SetEnabled(true);
    }
}

TEST_F(CarWasherTest, AdmissionClosesThreeSecondsAfterTheLastCarWhileTheMachinesRun) {
    eng::Prefs::SetInt("UPGRADE_NUMBER_OF_CARS_LEVEL", 2);
    MakePressable();
    waiting->SetEnabled(false);
    washer->SwitchOn();
    washer->Admission(nullptr);
    Car(CarWashCar::WASHER_0, false);  // rolling through
    Seconds(2.9f);
    EXPECT_TRUE(washer->admissionFlg);
    Seconds(0.2f);
    EXPECT_FALSE(washer->admissionFlg);
    // The next car waits, but the one inside is not out yet: no press until it is.
    waiting->SetEnabled(true);
    Frames(2);
    EXPECT_FALSE(washer->switchFlg);
    washer->Exit();
    EXPECT_TRUE(washer->switchFlg);
    EXPECT_TRUE(washer->machineStopFlg);
}

TEST_F(CarWasherTest, ACarBlockedInsideStopsTheMachinesUntilItRollsOn) {
    MakePressable();
    waiting->SetEnabled(false);
    washer->SwitchOn();
    washer->Admission(nullptr);
    CarWashCar* car = Car(CarWashCar::WASHER_0, false);
    Frames(1);
    EXPECT_EQ(machine->operation, CarWasherMachine::START);
    car->stopFlg = true;
    Frames(1);
    EXPECT_EQ(machine->operation, CarWasherMachine::STOP);
    EXPECT_TRUE(washer->machineStopFlg);
    // Stopped machines keep the admission's clock still.
    const float clock = washer->carWaitTime;
    Seconds(1);
    EXPECT_EQ(washer->carWaitTime, clock);
    car->stopFlg = false;
    Frames(1);
    EXPECT_EQ(machine->operation, CarWasherMachine::START);
}

}  // namespace
