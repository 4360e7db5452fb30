/*
 * Collects the box corners of the active parts in the collider's local space and hands them over
 * as its new points. The shape changes only when UpdateCollisionMesh is called.
 */
#include "game/stage/SkinnedCollisionHelper.h"

#include "engine/scene/GameObject.h"

namespace game {

void SkinnedCollisionHelper::UpdateCollisionMesh() {
    if (!meshCollider) meshCollider = GetComponent<eng::MeshCollider>();
    eng::MeshCollider* collider = meshCollider.Get();
    if (!collider) return;
    const eng::Transform* frame = collider->transform();
    std::vector<eng::Vector3> points;
    points.reserve(parts.size() * 8);
    for (const auto& ref : parts) {
        const eng::MeshRenderer* part = ref.Get();
        if (!part || !part->mesh || !part->gameObject()->activeInHierarchy()) continue;
        const eng::Bounds& b = part->mesh->bounds();
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose the signs: i = 5 gives (+1, -1, +1).
            const eng::Vector3 corner = b.center + eng::Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1) * b.extents;
            points.push_back(frame->InverseTransformPoint(part->transform()->TransformPoint(corner)));
        }
    }
    // With no usable part the previous shape stays, and the refresh is not counted.
    if (points.empty()) return;
    collider->SetPoints(std::move(points));
    ++refreshes_;
}

}  // namespace game
