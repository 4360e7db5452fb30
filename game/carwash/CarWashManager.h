// The car wash's lanes: creates the day's cars one by one (each with its
// customer), sends each into the lane with the fewest cars, keeps the cash
// point and the speeds, opens lanes by the number-of-cars level, and takes the
// payment of the car that waits longest at the cash point.
//
// Cars are created only while the last car still moves, a second apart, and
// only when it has left room at the creation point; a visit brings as many
// cars as customers are still unpaid today.
#pragma once

#include <array>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Task.h"
#include "game/carwash/CarSpeed.h"
#include "game/core/SingletonCustom.h"

namespace game {

class CarSpeedEffect;
class CarWashCar;
class CarWasher;

class CarWashManager : public SingletonCustom<CarWashManager> {
public:
    static constexpr float CAR_CREATE_INTERVAL = 1.0f;
    // Seconds a car must have stood at the cash point before it can be paid for.
    static constexpr float CASH_READY_TIME = 0.5f;
    // Seconds a washer's button must have been pressable before it can be pressed.
    static constexpr float SWITCH_READY_TIME = 0.5f;
    static constexpr int LANE_MAX = 3;

    // The gap kept between the creation point and the last car.
    float DISTANCE = 1.0f;
    int numberOfCarsLevel = 0;
    int washSpeedLevel = 0;
    int carWashQualityLevel = 0;
    std::vector<eng::Ref<CarWashCar>> carTemplates;
    // Parents of the cars of lanes 0 to 2; anchor (open lanes - 1) is also the
    // creation point. The manager stands at the creation point in their frame.
    std::vector<eng::Ref<eng::Transform>> carCreateAnchor;
    std::vector<eng::Ref<CarWashCar>> carList;
    float carCreateInterval = 0;
    bool stopCreateCar = false;
    std::vector<eng::Ref<CarWasher>> carWasher;
    std::vector<eng::Ref<eng::Transform>> curveEndRaneList;
    std::vector<eng::Ref<eng::Transform>> curveEndList;
    std::vector<eng::Ref<eng::Transform>> curveStartList, curveStartRaneList;
    bool carWaitFlg = false;
    float carWaitTime = 0;
    CarSpeed carSpeed;
    eng::Ref<eng::GameObject> switchObj;
    int createIndex = 0;
    int laneNum = 1;
    std::vector<eng::Ref<eng::GameObject>> laneList;
    eng::Ref<eng::ParticleSystem> laneSmokeEffect;
    std::array<int, LANE_MAX> laneCarNum{};
    int createCarNum = 0;
    eng::Ref<CarSpeedEffect> speedEffect;

    // On entering the shop: no cars, the washers at rest, the lanes, speeds and
    // machines of the saved levels, and the day's unpaid cars still to come.
    void Init();
    void Reset() { Init(); }
    void CreateCar();
    int CheckLaneNo() const;
    bool CheckCreateCarDistance(const CarWashCar* _createCar, const CarWashCar* _frontCarOneRow) const;
    void LaneSetting(float _delay);
    void LanePop(int _index, bool _flg, float _delay);
    void UpgradeCarsLevel(bool _init);
    void UpgradeSpeedLevel(bool _init);
    void UpgradeCarWashQuality(bool _init);
    void InLane(int _index);
    void OutLane(int _index);
    void CarDelete();
    void SwitchOn(int _index);
    bool CheckSwitchOn(int _index) const;
    // Lets the car that has waited longest at the cash point drive off and answers
    // its lane (0 when no car waits there).
    int CashRegister();
    bool CheckCashRegister() const;
    int CheckCashNum() const;

    CarWasher* Washer(int _index) const;

protected:
    // After the cars, which report a car at the cash point during their step.
    int ExecutionOrder() const override { return -10; }
    void Update() override;

private:
    eng::Task PopLane(int index, float delay);
    void DebugKeys();
};

}  // namespace game
