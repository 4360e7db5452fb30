/*
 * Each FixedUpdate compares the body's position with the one kept from the call before and checks
 * the gap by ray when it is too long for ordinary contacts to be relied on. Start has to run
 * first, because it sets the extents and the first position; started_ holds FixedUpdate back until
 * then. previousPosition links one call to the next.
 */
#include "game/util/DontGoThroughThings.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

namespace game {

eng::Vector3 DontGoThroughThings::BodyPosition() const {
    // The body may sit on another object when myRigidbody was assigned, so its transform comes
    // before this one.
    const eng::Rigidbody* rb = myRigidbody.Get();
    return rb ? rb->transform()->Position() : transform()->Position();
}

void DontGoThroughThings::Start() {
    if (!myRigidbody) myRigidbody = GetComponent<eng::Rigidbody>();
    if (!myCollider) myCollider = GetComponent<eng::Collider>();
    eng::Physics::SyncTransforms();  // the collider's bounds exist from now
    if (const eng::Collider* c = myCollider.Get()) {
        const eng::Vector3 e = c->bounds().extents;
        // In the plane the z extent is left out, or a collider thin in z would set the limit.
        minimumExtent = m2DFlg ? std::min(e.x, e.y) : std::min({e.x, e.y, e.z});
    }
    // A half size of 0.5 with skin 0.1 gives 0.45: the body's centre is put 0.45 before the hit
    // and overlaps the wall by 0.05.
    partialExtent = minimumExtent * (1.0f - skinWidth);
    // Kept squared so that a short step is dismissed without a square root.
    sqrMinimumExtent = minimumExtent * minimumExtent;
    previousPosition = BodyPosition();
    started_ = true;
}

// FixedUpdate runs before each physics step: the position read here is where
// the last step left the body, so a pass through a wall during that step is
// found and undone before the next one.
void DontGoThroughThings::FixedUpdate() {
    if (!started_) return;
    eng::Rigidbody* rb = myRigidbody.Get();
    eng::Vector3 now = BodyPosition();
    eng::Vector3 movement = now - previousPosition;
    if (m2DFlg) movement.z = 0;
    const float sqr = glm::dot(movement, movement);
    if (rb && sqr > sqrMinimumExtent) {
        const float length = std::sqrt(sqr);
        eng::RaycastHit hit;
        if (eng::Physics::Raycast(previousPosition, movement, &hit, length, layerMask,
                                  eng::QueryTriggerInteraction::Collide)) {
            eng::Collider* other = hit.collider.Get();
            // The ray starts at the body's own position, so its own colliders have to be ruled out
            // as hits.
            if (other && other != myCollider.Get() && other->attachedRigidbody() != rb) {
                if (other->isTrigger) {
                    // A trigger is only told of the pass; the body keeps its new position.
                    for (eng::Behaviour* b : other->gameObject()->GetComponents<eng::Behaviour>())
                        if (b->isActiveAndEnabled()) b->OnTriggerEnter(myCollider.Get());
                } else {
                    eng::Vector3 back = hit.point - (movement / length) * partialExtent;
                    // The ray ran at the old z, so the body's present z is put back.
                    if (m2DFlg) back.z = now.z;
                    rb->transform()->SetPosition(back);
                    // The next ray must start where the body was put, not beyond the wall.
                    now = back;
                }
            }
        }
    }
    previousPosition = now;
}

}  // namespace game
