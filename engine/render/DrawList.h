// What one camera draws, in drawing order. This is the CPU half of the
// renderer (no GL): it culls by the camera's layer mask and view, then sorts
//   opaque queues (< 2500): by queue, then front to back,
//   transparent queues:     by queue, then sortingOrder, then back to front.
// Tests use it to pin the order without a GL context.
#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace eng {

class Camera;
class Material;
class MeshRenderer;
class ParticleSystem;

struct DrawItem {
    MeshRenderer* renderer = nullptr;    // either a mesh renderer ...
    ParticleSystem* particles = nullptr;  // ... or a particle system
    const Material* material = nullptr;
    float distance = 0;  // view depth of the bounds centre, world units
    int queue = 0;
    int sortingOrder = 0;
    bool transparent = false;
    // Its bounds lie wholly inside the view: nothing of it needs clipping.
    bool inside = false;
};

// View-frustum planes of a camera (for culling): a point p is inside when
// dot(plane.xyz, p) + plane.w >= 0 for all six.
struct Frustum {
    Vector4 planes[6];
    static Frustum FromMatrix(const Matrix4& viewProjection);
    bool IntersectsSphere(const Vector3& centre, float radius) const;
    bool ContainsSphere(const Vector3& centre, float radius) const;
};

// Fills `out` (cleared first) with what `camera` sees, sorted for drawing.
void CollectDrawList(const Camera& camera, std::vector<DrawItem>& out);

}  // namespace eng
