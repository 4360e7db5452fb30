// A register of the shop: the car-wash register, where car-wash customers pay
// for their wash, or the goods register. Its sign calls the player while a
// payment waits (and nobody employed takes it), and tells that no car is left
// once the day's customers are all served.
#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace game {

class CarWashManager;
class MetaCustomerManager;

class MetaRegister : public eng::Behaviour {
public:
    // Takes the money at the car-wash till, whoever stands there: the car at
    // the cash point is sent off, the wash is paid in meta points by quality
    // and its customer counted. The caller holds the transaction that saves it
    // with whatever else the payment changes.
    static void TakeCarWashPayment(CarWashManager& lanes, MetaCustomerManager& customers);

    enum Type : int { CAR_WASH = 0, GOODS = 1 };

    Type type = CAR_WASH;
    eng::Ref<eng::Transform> signAnchor, arrowAnchor;
    // Bills flying up at each payment.
    eng::Ref<eng::ParticleSystem> bilEffect;

    void PlayBilEffect();

protected:
    void Update() override;
};

}  // namespace game
