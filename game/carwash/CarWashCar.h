// One car on its way through the car wash. It drives itself along its forward
// direction, keeping its distance to the car ahead, turns while a curve is set,
// and moves on through its route by the names of the trigger objects it meets:
//   ONE_ROW -> BRANCH -> (lane turn) AISLE_0 -> WAIT_0 -> WASHER_0 -> AISLE_1 ->
//   WAIT_1 -> WASHER_1 -> AISLE_2 -> WAIT_2 -> WASHER_2 -> AISLE_3 -> CASH ->
//   CUSTOMER -> (1 s) HOME -> DELETE
// It stands while waiting at a washer, at the cash point and while its
// customer gets in. Its looks go from dirty to foamy to wet to clean.
#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Task.h"

namespace eng {
class Collider;
}

namespace game {

class CarWashCar : public eng::Behaviour {
public:
    enum State : int {
        ONE_ROW = 0, BRANCH = 1, AISLE_0 = 2, WAIT_0 = 3, WASHER_0 = 4, AISLE_1 = 5, WAIT_1 = 6, WASHER_1 = 7,
        AISLE_2 = 8, WAIT_2 = 9, WASHER_2 = 10, AISLE_3 = 11, CASH = 12, CUSTOMER = 13, HOME = 14, DELETE = 15,
    };
    enum Curve : int {
        NONE = 0, CURVE_START_RANE_0 = 1, CURVE_START_RANE_1 = 2, CURVE_START_RANE_2 = 3, CURVE_0 = 4, CURVE_1 = 5,
        CURVE_GOAL_RANE_0 = 6, CURVE_GOAL_RANE_1 = 7, CURVE_GOAL_RANE_2 = 8,
    };
    // Seconds a paid car stands while its customer gets in.
    static constexpr float CUSTOMER_TIME = 1.0f;
    static constexpr float FOAM_TIME = 1.0f;
    static constexpr int EXECUTION_ORDER = -20;
    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    // The gap kept to the car ahead, and half the car's length: centres stay
    // at least both halves and the gap apart (the sum of x and z distances).
    float DISTANCE = 1.0f;
    float carLength = 2.0f;
    State state = ONE_ROW;
    Curve curve = NONE;
    eng::Ref<CarWashCar> frontCar;        // the car ahead in the same lane
    eng::Ref<CarWashCar> frontCarOneRow;  // the car created just before
    bool stopFlg = false;
    eng::Ref<eng::GameObject> dirtObj, foamObj, waterObj;
    eng::Ref<eng::ParticleSystem> foamEffect;
    bool foamEffectFlg = false;
    float foamEffectTime = 0;
    eng::Ref<eng::ParticleSystem> cleanEffect;
    int laneNo = 0;
    bool tutorialCarFlg = false;

    // Paid for: its customer gets in, then it drives off.
    void ChangeStateCustomer();
    // The sum of the x and z distances between two cars' places in their lanes.
    static float Distance(const CarWashCar& a, const CarWashCar& b);

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

private:
    bool KeepsDistanceTo(const CarWashCar* ahead) const;
    void StopFoam();
    eng::Task GoHomeAfterCustomer();
};

}  // namespace game
