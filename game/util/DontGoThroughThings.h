// Keeps a fast body from passing through walls between two physics steps.
// Before the first frame it takes the smallest half size e of its collider's
// world bounds. After each physics step, when the body has moved farther than
// e since the step before, a ray from the old position along the movement (as
// long as the movement, on `layerMask`) looks for what it passed: a trigger
// hears OnTriggerEnter with the body's collider; a solid puts the body back to
// the hit point less the direction x e x (1 - skinWidth), a little inside the
// wall, so that the next step's contact stops it there.
//
// m2DFlg does the same in the x-y plane (z = 0), for bodies that only move there.
#pragma once

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

namespace game {

class DontGoThroughThings : public eng::Behaviour {
public:
    bool m2DFlg = false;
    uint32_t layerMask = 0xFFFFFFFFu;  // every layer
    float skinWidth = 0.1f;
    float minimumExtent = 0;
    float partialExtent = 0;
    float sqrMinimumExtent = 0;
    eng::Vector3 previousPosition{0, 0, 0};
    eng::Ref<eng::Rigidbody> myRigidbody;
    eng::Ref<eng::Collider> myCollider;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    eng::Vector3 BodyPosition() const;
    bool started_ = false;
};

}  // namespace game
