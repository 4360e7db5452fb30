/*
 * Runs one station's cycle of resting, becoming ready, admitting a batch and resting again.
 * Waiting cars raise carWaitFlg, Update answers with SwitchOff to make the button ready, and
 * SwitchOn opens admission; Admission and Exit then count the batch through. Update also starts
 * and stops the machines and conveyors from the state of the cars in the manager's list.
 */
#include "game/carwash/CarWasher.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "game/carwash/CarWashManager.h"
#include "game/carwash/CarWasherMachine.h"
#include "game/save/MetaGameParameters.h"
#include "game/save/MetaGameSaveData.h"
#include "game/stage/Conveyor.h"

namespace game {

int CarWasher::BatchSize() { return MetaGameParameters::WashCarNum(MetaGameSaveData::GetNumberOfCarsLevel()); }

void CarWasher::Init() {
    for (auto& m : machineList)
        if (m) m->Init();
    // Cleared first because MachineStop returns at once when the flag is set; this way the
    // conveyors are stopped whatever state they were in.
    machineStopFlg = false;
    MachineStop();
    admissionFlg = switchFlg = carWaitFlg = false;
    carWaitTime = switchTime = 0;
    admissionNum = exitNum = 0;
    maxCarNum = BatchSize();
    washerNum = MetaGameSaveData::GetNumberOfRemainingCustomers();
}

void CarWasher::SwitchOff() {
    // With two cars admitted, the first Exit compares 1 < 2 and returns; the second gives 2 < 2
    // and the washer rests.
    if (switchFlg || exitNum < admissionNum) return;
    admissionNum = exitNum = 0;
    admissionFlg = false;
    switchFlg = true;
    // A car still waiting has to report again before the next Update, which otherwise takes the
    // button's readiness back.
    carWaitFlg = false;
    maxCarNum = BatchSize();
    MachineStop();
}

void CarWasher::SwitchOn() {
    if (!switchFlg) return;
    admissionNum = exitNum = 0;
    carWaitFlg = false;
    admissionFlg = true;
    switchFlg = false;
    carWaitTime = 0;
    MachineStart();
}

void CarWasher::Admission(CarWashCar*) {
    // Each car that enters restarts the time allowed for the next one.
    carWaitTime = 0;
    admissionNum++;
    if (admissionNum >= maxCarNum) admissionFlg = false;
    if (washerIndex == 0) washerNum = std::max(1, washerNum - 1);
}

void CarWasher::Exit() {
    exitNum++;
    SwitchOff();
}

void CarWasher::MachineStart() {
    if (!machineStopFlg) return;
    machineStopFlg = false;
    for (auto& m : machineList)
        if (m) m->MachineStart();
    for (auto& c : conveyorList)
        if (c) c->stopFlg = false;
}

void CarWasher::MachineStop() {
    if (machineStopFlg) return;
    machineStopFlg = true;
    for (auto& m : machineList)
        if (m) m->MachineStop();
    for (auto& c : conveyorList)
        if (c) c->stopFlg = true;
}

void CarWasher::Upgrade(float _delay, int _level) { StartCoroutine(UpgradeAfter(_delay, _level)); }

eng::Task CarWasher::UpgradeAfter(float delay, int level) {
    co_await eng::Wait(delay);
    // The wait is already over here; the delay is handed on because a value other than 0 makes the
    // machine play its upgrade effect.
    for (auto& m : machineList)
        if (m) m->Upgrade(delay, level);
}

void CarWasher::Update() {
    if (keyObj) keyObj->SetActive(!admissionFlg);
    if (switchObj) switchObj->SetActive(switchFlg);
    if (carWaitFlg)
        SwitchOff();
    else
        switchFlg = false;

    bool moving = false, standing = false;
    if (const CarWashManager* m = CarWashManager::Instance())
        for (const auto& car : m->carList) {
            if (!car || car->state != state) continue;
            (car->stopFlg ? standing : moving) = true;
        }
    // A car blocked inside stops the machines until every car in there moves
    // again; they never flicker on and off while one waits and another rolls in.
    if (machineStopFlg) {
        // An empty washer changes nothing: with neither flag set, stopped machines stay stopped
        // and running ones go on.
        if (moving && !standing) MachineStart();
    } else {
        if (standing) MachineStop();
        // Counted only in this branch, so a car blocking the washer also holds back the closing of
        // admission.
        carWaitTime += eng::Time::DeltaTime();
        if (carWaitTime > ADMISSION_WAIT_TIME) admissionFlg = false;
    }
    switchTime = switchFlg ? switchTime + eng::Time::DeltaTime() : 0;
}

}  // namespace game
