// Keeps the collision shape of an animated figure in step with its pose: each
// refresh rebuilds `meshCollider` as the hull of the corners of every part's
// mesh bounds, where the parts stand now (a dancing figure's arms and head
// move; its collider follows them at the rate its dirt object asks for).
#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace game {

class SkinnedCollisionHelper : public eng::Behaviour {
public:
    eng::Ref<eng::MeshCollider> meshCollider;           // empty: the one on this object
    std::vector<eng::Ref<eng::MeshRenderer>> parts;     // the figure's moving parts

    void UpdateCollisionMesh();
    int RefreshCount() const { return refreshes_; }

private:
    int refreshes_ = 0;
};

}  // namespace game
