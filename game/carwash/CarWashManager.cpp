/*
 * Paces the arrival of cars and keeps the counts and waiting times that other car wash code reads.
 * Update decides each frame whether a car may come; CreateCar then picks a lane through
 * CheckLaneNo, links the car to those ahead and appends it to carList, which therefore stays in
 * creation order. A lane's count goes up in CreateCar and down in CashRegister, so a car counts
 * from its creation until it is paid for. Init has to run first: until it sets createCarNum no car
 * is created.
 */
#include "game/carwash/CarWashManager.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/carwash/CarSpeedEffect.h"
#include "game/carwash/CarWashCar.h"
#include "game/carwash/CarWasher.h"
#include "game/carwash/MetaCustomerManager.h"
#include "game/carwash/MetaTutorialManager.h"
#include "game/carwash/MetaRandom.h"
#include "game/debug/DebugManager.h"
#include "game/save/MetaGameParameters.h"
#include "game/save/MetaGameSaveData.h"

namespace game {

namespace {
// How much the smoke puff of a lane that opens is blown up.
constexpr float kSmokeScale[CarWashManager::LANE_MAX] = {0, 7, 9};
}  // namespace

CarWasher* CarWashManager::Washer(int i) const {
    return i >= 0 && i < static_cast<int>(carWasher.size()) ? carWasher[i].Get() : nullptr;
}

void CarWashManager::Init() {
    for (auto& car : carList)
        if (car) eng::Destroy(car->gameObject());
    for (auto& w : carWasher)
        if (w) w->Init();
    laneCarNum = {};
    carList.clear();
    carSpeed.Init(washSpeedLevel);
    carWaitFlg = false;
    stopCreateCar = false;
    carCreateInterval = 0;
    createIndex = 0;
    // Passing true applies the saved levels without the one-second delay and without the speed
    // effect, which belong to an upgrade bought during play.
    UpgradeCarsLevel(true);
    UpgradeSpeedLevel(true);
    UpgradeCarWashQuality(true);
    createCarNum = MetaGameSaveData::GetNumberOfRemainingCustomers();
}

void CarWashManager::Update() {
    DebugKeys();
    if (switchObj) switchObj->SetActive(carWaitFlg);
    const CarWashCar* last = carList.empty() ? nullptr : carList.back().Get();
    stopCreateCar = last && last->stopFlg;
    // While the last car stands, the countdown is frozen as well and goes on from the same value
    // once that car moves.
    if (!stopCreateCar) {
        if (carCreateInterval <= 0) {
            CreateCar();
            // The interval restarts even when CreateCar turned the car away, so a blocked attempt
            // is repeated about a second later and not on the next frame.
            carCreateInterval = CAR_CREATE_INTERVAL;
        } else {
            carCreateInterval -= eng::Time::DeltaTime();
        }
    }
    // Measures one unbroken wait: a single frame with the flag down sets it back to 0.
    carWaitTime = carWaitFlg ? carWaitTime + eng::Time::DeltaTime() : 0;
}

void CarWashManager::DebugKeys() {
    if (!DebugManager::IsDebug()) return;
    using eng::Input;
    using eng::KeyCode;
    if (Input::GetKeyDown(KeyCode::D)) SwitchOn(0);
    if (Input::GetKeyDown(KeyCode::W)) SwitchOn(1);
    if (Input::GetKeyDown(KeyCode::A)) SwitchOn(2);
    if (Input::GetKeyDown(KeyCode::R)) Init();
    if (Input::GetKeyDown(KeyCode::P)) eng::Log::Info("会計待ち:" + std::to_string(CheckCashNum()));
}

void CarWashManager::CreateCar() {
    if (createCarNum <= 0 || carTemplates.empty()) return;
    // The tour brings one car a visit until the player serves the day alone.
    const bool tour = MetaTutorialManager::IsPlaying() && !MetaTutorialManager::IsStep(MetaTutorialManager::WAITING_CLEAR);
    if (tour && createIndex > 0) return;
    const int lane = CheckLaneNo();
    // Walking back from the newest car finds the last one sent into this lane, which is the car to
    // follow there. It stays null when the lane has no car in the list.
    CarWashCar* front = nullptr;
    for (auto it = carList.rbegin(); it != carList.rend() && !front; ++it)
        if (*it && (*it)->laneNo == lane) front = it->Get();
    CarWashCar* frontOneRow = carList.empty() ? nullptr : carList.back().Get();
    const CarWashCar* pick = carTemplates[MetaRandom::Range(0, static_cast<int>(carTemplates.size()))].Get();
    if (!pick) return;
    if (frontOneRow && !CheckCreateCarDistance(pick, frontOneRow)) return;
    // The customer is created only after the last check that can turn the car away. An earlier
    // return leaves the customers, createIndex, createCarNum and the lane counts untouched.
    if (MetaCustomerManager* customers = MetaCustomerManager::Instance()) customers->CreateCustomer(true);

    eng::Transform* parent = lane < static_cast<int>(carCreateAnchor.size()) ? carCreateAnchor[lane].Get() : nullptr;
    // The car belongs to its own lane's anchor but starts at the anchor of the outermost open
    // lane. With three lanes open, a car for lane 0 is a child of anchor 0 and is placed at anchor
    // 2.
    eng::Transform* at = laneNum - 1 < static_cast<int>(carCreateAnchor.size()) ? carCreateAnchor[laneNum - 1].Get() : parent;
    CarWashCar* car = eng::Instantiate(pick, parent);
    car->gameObject()->SetActive(true);
    if (at) car->transform()->SetPosition(at->Position());
    car->transform()->SetLocalRotation({1, 0, 0, 0});
    car->laneNo = lane;
    car->tutorialCarFlg = tour && createIndex == 0;
    InLane(lane);
    car->gameObject()->SetName(pick->gameObject()->name() + "Car_" + std::to_string(createIndex));
    createIndex++;
    car->frontCar = front;
    car->frontCarOneRow = frontOneRow;
    carList.emplace_back(car);
    createCarNum--;
}

// Compares local positions, so it relies on the manager and the car having matching parent frames.
// With the default sizes the sum of the x and z distances must reach 1 + 2 + 2 = 5; exactly 5 is
// enough.
bool CarWashManager::CheckCreateCarDistance(const CarWashCar* _createCar, const CarWashCar* _frontCarOneRow) const {
    if (!_createCar || !_frontCarOneRow) return true;
    const eng::Vector3 self = transform()->LocalPosition(), last = _frontCarOneRow->transform()->LocalPosition();
    return std::fabs(self.x - last.x) + std::fabs(self.z - last.z) >=
           DISTANCE + _createCar->carLength + _frontCarOneRow->carLength;
}

int CarWashManager::CheckLaneNo() const {
    if (laneNum <= 1) return 0;
    // A lane far fuller than the first is still chosen over it: the lanes
    // behind the first get a head start of three cars, and the third one three
    // more when the second is full too.
    constexpr int kBusy = 8;
    // The comparison is strict, so a tie keeps the lower lane: counts 3, 2, 2 give lane 1. With 8,
    // 10, 12 lane 1 wins first, as 8 > 10 - 3, and then lane 2, as 10 > 12 - 3. With 8 and 11 in
    // two lanes, 8 > 8 fails and lane 0 stays.
    int best = 0;
    for (int c = 1; c < laneNum && c < LANE_MAX; ++c) {
        int bonus = 0;
        if (best == 0 && laneCarNum[0] >= kBusy) bonus = c == 1 ? 3 : 6;
        else if (best == 1 && c == 2 && laneCarNum[1] >= kBusy) bonus = 3;
        if (laneCarNum[best] > laneCarNum[c] - bonus) best = c;
    }
    return best;
}

void CarWashManager::LaneSetting(float _delay) {
    // laneNum changes at once, while the object of a newly opened lane appears only after the
    // delay.
    laneNum = MetaGameParameters::LaneNum(numberOfCarsLevel);
    for (int i = 0; i < LANE_MAX; ++i) LanePop(i, laneNum >= i + 1, _delay);
}

void CarWashManager::LanePop(int _index, bool _flg, float _delay) {
    eng::GameObject* lane = _index >= 0 && _index < static_cast<int>(laneList.size()) ? laneList[_index].Get() : nullptr;
    if (!lane) return;
    if (!_flg) {
        lane->SetActive(false);
        return;
    }
    // A lane already showing is left alone, so an upgrade animates just the lanes it opens.
    if (lane->activeSelf()) return;
    StartCoroutine(PopLane(_index, _delay));
}

eng::Task CarWashManager::PopLane(int index, float delay) {
    co_await eng::Wait(delay);
    // Looked up after the wait, since the lane may have been destroyed meanwhile. LanePop has
    // already checked the index against laneList.
    eng::GameObject* lane = laneList[index].Get();
    if (!lane) co_return;
    lane->SetActive(true);
    lane->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    eng::Tween::Scale(lane->transform(), eng::Vector3(1, 1, 1), 0.5f).SetEase(eng::Ease::InOutBack);
    // The smoke starts 0.4 s into the 0.5 s shrink, just before the lane settles. A scale of 0 in
    // kSmokeScale leaves the effect's own scale as it is.
    co_await eng::Wait(0.4f);
    if (eng::ParticleSystem* smoke = laneSmokeEffect.Get()) {
        if (kSmokeScale[index] > 0) smoke->transform()->SetLocalScale(eng::Vector3(kSmokeScale[index]));
        smoke->Play();
    }
}

void CarWashManager::UpgradeCarsLevel(bool _init) {
    numberOfCarsLevel = MetaGameSaveData::GetNumberOfCarsLevel();
    LaneSetting(_init ? 0.0f : 1.0f);
}

void CarWashManager::UpgradeSpeedLevel(bool _init) {
    washSpeedLevel = MetaGameSaveData::GetCarWashSpeedLevel();
    carSpeed.Init(washSpeedLevel);
    if (!_init)
        if (CarSpeedEffect* e = speedEffect.Get()) e->EffectStart();
}

void CarWashManager::UpgradeCarWashQuality(bool _init) {
    carWashQualityLevel = MetaGameSaveData::GetCarWashQualityLevel();
    for (auto& w : carWasher)
        if (w) w->Upgrade(_init ? 0.0f : 1.0f, carWashQualityLevel);
}

void CarWashManager::InLane(int _index) {
    if (_index >= 0 && _index < LANE_MAX) laneCarNum[_index]++;
}

void CarWashManager::OutLane(int _index) {
    if (_index >= 0 && _index < LANE_MAX) laneCarNum[_index]--;
}

void CarWashManager::CarDelete() {
    // Going backwards keeps the indices still to be visited valid after an erase. Entries whose
    // car is already gone are dropped too.
    for (int i = static_cast<int>(carList.size()) - 1; i >= 0; --i) {
        CarWashCar* car = carList[i].Get();
        if (car && car->state != CarWashCar::DELETE) continue;
        if (car) eng::Destroy(car->gameObject());
        carList.erase(carList.begin() + i);
    }
}

void CarWashManager::SwitchOn(int _index) {
    if (CarWasher* w = Washer(_index)) w->SwitchOn();
}

bool CarWashManager::CheckSwitchOn(int _index) const {
    const CarWasher* w = Washer(_index);
    return w && w->switchTime > SWITCH_READY_TIME;
}

int CarWashManager::CashRegister() {
    if (!carWaitFlg) return 0;
    // The list is in creation order, so the first car found at the cash point is the oldest one
    // there. Its lane count is lowered here, which is why CarDelete leaves the counts alone.
    for (auto& ref : carList) {
        CarWashCar* car = ref.Get();
        if (!car || car->state != CarWashCar::CASH) continue;
        car->ChangeStateCustomer();
        carWaitFlg = false;
        OutLane(car->laneNo);
        return car->laneNo;
    }
    carWaitFlg = false;
    return 0;
}

bool CarWashManager::CheckCashRegister() const { return carWaitTime > CASH_READY_TIME; }

int CarWashManager::CheckCashNum() const {
    int n = 0;
    for (const auto& car : carList)
        if (car && car->state == CarWashCar::CASH) n++;
    return n;
}

}  // namespace game
