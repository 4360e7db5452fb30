/*
 * Builds one camera's sorted draw list. The clip matrix yields six planes, mesh renderers are
 * tested against them by bounding sphere, and the survivors are sorted together with the particle
 * systems, which skip the view test. Items hold raw pointers, so the list is good only while the
 * renderers, particle systems and materials live.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace eng {

// GLM stores columns first, so row r gathers m[0][r] to m[3][r]. Each plane is one clip
// inequality: x >= -w becomes row(3) + row(0).
Frustum Frustum::FromMatrix(const Matrix4& m) {
    // Rows of the clip matrix combined (Gribb and Hartmann).
    auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Frustum f;
    f.planes[0] = row(3) + row(0);
    f.planes[1] = row(3) - row(0);
    f.planes[2] = row(3) + row(1);
    f.planes[3] = row(3) - row(1);
    f.planes[4] = row(3) + row(2);
    f.planes[5] = row(3) - row(2);
    for (Vector4& p : f.planes) {
        const float len = glm::length(Vector3(p));
        // Unit normals make the plane test a distance in world units, which the sphere tests
        // compare with a radius.
        if (len > 0) p /= len;
    }
    return f;
}

// May keep a sphere that lies just outside a corner, but never rejects one that reaches into the
// view.
bool Frustum::IntersectsSphere(const Vector3& c, float r) const {
    for (const Vector4& p : planes)
        if (glm::dot(Vector3(p), c) + p.w < -r) return false;
    return true;
}

bool Frustum::ContainsSphere(const Vector3& c, float r) const {
    for (const Vector4& p : planes)
        if (glm::dot(Vector3(p), c) + p.w < r) return false;
    return true;
}

namespace {
bool Visible(const GameObject* go, uint32_t mask) {
    // Masking with 31 keeps the shift within the 32 bits of the mask.
    return go && go->activeInHierarchy() && !go->IsPrefab() && (mask & (1u << (go->layer() & 31))) != 0;
}
}  // namespace

void CollectDrawList(const Camera& camera, std::vector<DrawItem>& out) {
    out.clear();
    const Matrix4 view = camera.worldToCameraMatrix();
    const Frustum frustum = Frustum::FromMatrix(camera.projectionMatrix() * view);
    auto depthOf = [&](const Vector3& p) { return -(view * Vector4(p, 1.0f)).z; };

    for (MeshRenderer* r : MeshRenderer::All()) {
        if (!r->enabled() || !r->mesh || r->mesh->triangles().empty() || !Visible(r->gameObject(), camera.cullingMask))
            continue;
        const Bounds b = r->worldBounds();
        // The sphere reaches the box's corners: extents (3, 4, 0) give radius 5.
        const float radius = glm::length(b.extents);
        if (!frustum.IntersectsSphere(b.center, radius)) continue;
        DrawItem it;
        it.renderer = r;
        it.material = r->sharedMaterial.get();
        if (!it.material) continue;  // nothing to draw with
        it.distance = depthOf(b.center);
        it.queue = it.material->renderQueue;
        it.sortingOrder = r->sortingOrder;
        it.transparent = it.material->isTransparent();
        it.inside = frustum.ContainsSphere(b.center, radius);
        out.push_back(it);
    }
    for (ParticleSystem* ps : ParticleSystem::All()) {
        if (!ps->enabled() || ps->particleCount() == 0 || !Visible(ps->gameObject(), camera.cullingMask)) continue;
        DrawItem it;
        it.particles = ps;
        it.material = ps->material ? ps->material.get() : ParticleSystem::DefaultMaterial().get();
        it.distance = depthOf(ps->transform()->Position());
        it.queue = it.material->renderQueue;
        it.sortingOrder = ps->sortingOrder;
        it.transparent = it.material->isTransparent();
        out.push_back(it);
    }
    // Stable, so transparent ties keep collection order, meshes before particles. Opaque items
    // ignore sortingOrder.
    std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.transparent) {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            return a.distance > b.distance;
        }
        // Opaque: near first so that the depth test rejects what hides behind.
        if (a.distance != b.distance) return a.distance < b.distance;
        // Equal distances group by material address, an order that can differ between program
        // runs.
        return a.material < b.material;
    });
}

}  // namespace eng
