// The base of every object a mini-game spawns: a back reference to its game,
// the parts the game's own code moves and hides, and placement data (random
// scale, rotation and height ranges) that the type's layout may use.
#pragma once

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class MiniGameBase;

class MiniGameObjectBase : public eng::Behaviour {
public:
    eng::Ref<MiniGameBase> miniGame;
    eng::Ref<eng::GameObject> obj;
    eng::Ref<eng::Collider> collider;
    eng::Ref<eng::Rigidbody> rigidbody;
    eng::Ref<eng::MeshRenderer> meshRenderer;

    bool isBillboard = false;
    bool isChangeBatchScale = true;
    float minBatchRandomScale = 1, maxBatchRandomScale = 1;
    eng::Vector3 minRandomScale{1, 1, 1}, maxRandomScale{1, 1, 1};
    float offsetPosY = 0;
    eng::Vector3 minRandomRot{0, 0, 0}, maxRandomRot{0, 0, 0};
    bool isFree = true;
    // Which template this copy was made from (its index in the game's list).
    int kind = 0;

    virtual void Init(MiniGameBase* _miniGame);

    // Dealt with: the game has counted it and no longer plays with it.
    bool IsDone() const { return done_; }
    void MarkDone() { done_ = true; }

    // The placement data applied to this object: a uniform scale from the batch
    // range times a per-axis one, the height offset and a random turn, drawn
    // from the game's own random stream.
    void ApplyRandomPlacement();

private:
    bool done_ = false;
};

}  // namespace game
