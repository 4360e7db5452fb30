// One washing station across the lanes (foam, polish or water) and its
// admission cycle. It rests until a car waits at its entrance; once the last
// batch is out the button may be pressed, and after 0.5 s of that the button's
// sign shows. A press lets in up to `maxCarNum` cars (the number-of-cars level
// + 1), closing earlier when 3 s pass without a new one; when every admitted
// car has gone out it rests again. The machines run while a car moves inside
// and stop while one stands there.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Task.h"
#include "game/carwash/CarWashCar.h"

namespace game {

class CarWasherMachine;
class Conveyor;

class CarWasher : public eng::Behaviour {
public:
    // Seconds without a new car after which admission closes.
    static constexpr float ADMISSION_WAIT_TIME = 3.0f;

    int washerIndex = 0;
    // The state of a car inside: WASHER_0, WASHER_1 or WASHER_2.
    CarWashCar::State state = CarWashCar::WASHER_0;
    bool admissionFlg = false;
    bool switchFlg = false;
    float switchTime = 0;
    int maxCarNum = 1;
    int admissionNum = 0;
    int exitNum = 0;
    bool carWaitFlg = false;
    std::vector<eng::Ref<CarWasherMachine>> machineList;
    std::vector<eng::Ref<Conveyor>> conveyorList;
    bool machineStopFlg = true;
    float carWaitTime = 0;
    // Shown while the washer does not admit, and while its button may be pressed.
    eng::Ref<eng::GameObject> keyObj, switchObj;
    // Washer 0: cars still to enter today, never below 1 (its sign shows it).
    int washerNum = 1;

    // Cars run before the washers in a frame, so a waiting car has told its
    // washer before the washer looks.
    static constexpr int EXECUTION_ORDER = CarWashCar::EXECUTION_ORDER + 1;
    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    void Init();
    void SwitchOn();
    void SwitchOff();
    void Admission(CarWashCar* _car);
    void Exit();
    void CarWait() { carWaitFlg = true; }
    void MachineStart();
    void MachineStop();
    void Upgrade(float _delay, int _level);

protected:
    void Update() override;

private:
    eng::Task UpgradeAfter(float delay, int level);
    static int BatchSize();
};

}  // namespace game
