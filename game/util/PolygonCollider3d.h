// A flat collider (and mesh) from an outline: Create mirrors the points as
// asked, triangulates them as a simple polygon (concave outlines too), builds
// the mesh "Polygon Collider" in the object's x-y plane, hands it to the
// object's mesh renderer when it has one and adds a mesh collider of the same
// triangles. Fewer than three points build nothing and log why.
//
// PosRotation2D turns a point about a centre within one of the axis planes, for
// laying out outlines.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace game {

class PolygonCollider3d : public eng::Behaviour {
public:
    enum class AXIS { X, Y, Z, NONE };

    std::vector<eng::Vector2> vertexPos;  // the outline, in the object's x-y plane
    bool isCreateOnAwake = false;
    std::shared_ptr<eng::Mesh> mesh;
    eng::Ref<eng::MeshRenderer> meshFilter;
    eng::Ref<eng::MeshCollider> meshCollider;
    std::vector<uint32_t> triangles;
    eng::Ref<eng::Transform> parent;

    // False (logged, nothing built) with fewer than three points or no area.
    bool Create(bool _reverseX, bool _reverseY);
    // `_pos` turned by `_rot` degrees about `_center`, in the plane across the
    // axis (about that axis). NONE answers the last result again.
    eng::Vector3 PosRotation2D(const eng::Vector3& _pos, const eng::Vector3& _center, float _rot, AXIS _axis);

protected:
    void Awake() override;

private:
    eng::Vector3 lastRotation_{0, 0, 0};
};

}  // namespace game
