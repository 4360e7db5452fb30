/*
 * Connects collider components to the physics world and describes their geometry. Enabling a
 * collider registers it with the world found through its object, while disabling or destroying it
 * unregisters it, provided world_ and proxy_ are both set. Each subclass packs its fields into a
 * ShapeDesc that is still local and unscaled. bounds() reads that description and applies the
 * object's transform itself, so it needs no entry in the physics world.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/internal/physics/PhysicsInternal.h"
#include "engine/scene/World.h"

namespace eng {

namespace {

// Null when the component has no object, the object no world, or the world no physics service;
// OnEnable then registers nothing.
PhysicsWorld* PhysicsOf(const Component& c) {
    GameObject* go = c.gameObject();
    World* w = go ? go->world() : nullptr;
    return w ? w->GetService<PhysicsWorld>() : nullptr;
}

Bounds BoundsOfPoints(const Matrix4& m, const Vector3* pts, size_t n) {
    // With no points the loop would leave lo at +infinity and hi at -infinity, so this gives a
    // zero-sized box at the matrix's translation.
    if (n == 0) return Bounds{Vector3(m[3]), Vector3(0)};
    Vector3 lo(INFINITY), hi(-INFINITY);
    for (size_t i = 0; i < n; ++i) {
        const Vector3 w = Vector3(m * Vector4(pts[i], 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Bounds::FromMinMax(lo, hi);
}

}  // namespace

// world_ and proxy_ keep their null defaults: a copied pair would make the copy's destructor
// remove a registration it never made.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

Collider::~Collider() {
    // The derived part is already gone here and Shape() is pure virtual, so the removal must not
    // ask for the shape.
    if (proxy_ && world_) world_->RemoveCollider(this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* pw = PhysicsOf(*this)) pw->AddCollider(this);
}

void Collider::OnDisable() {
    if (proxy_ && world_) world_->RemoveCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The same search the world makes: the nearest body in play, self first.
    for (Transform* t = transform(); t; t = t->Parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    if (!isActiveAndEnabled()) return Bounds{};
    const Transform* t = transform();
    const Matrix4& m = t->LocalToWorldMatrix();
    const ShapeDesc d = Shape();
    // Mirrored objects have negative scale; the absolute value keeps radii and heights positive.
    const Vector3 scale = glm::abs(t->LossyScale());
    const Vector3 c = t->TransformPoint(center);
    switch (d.type) {
        case ShapeType::Box: {
            const Vector3 h = d.size * 0.5f;
            Vector3 corners[8];
            // The bits of i pick the signs: i = 5 (binary 101) gives +x, -y, +z.
            for (int i = 0; i < 8; ++i)
                corners[i] = center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
            return BoundsOfPoints(m, corners, 8);
        }
        case ShapeType::Sphere: {
            const float r = std::fabs(d.radius) * std::max(scale.x, std::max(scale.y, scale.z));
            return Bounds{c, Vector3(r)};
        }
        case ShapeType::Capsule: {
            // The clamped value also indexes scale and dir below, so a direction outside 0..2 must
            // not get through.
            const int axis = std::clamp(d.direction, 0, 2);
            const float cross = axis == 0 ? std::max(scale.y, scale.z)
                                : axis == 1 ? std::max(scale.x, scale.z)
                                            : std::max(scale.x, scale.y);
            const float r = std::fabs(d.radius) * cross;
            // Distance from the centre to each cap's centre. Height 2 and radius 0.5 at scale 1
            // give 1 - 0.5 = 0.5; a height below the diameter gives 0, a sphere.
            const float half = std::max(0.0f, std::fabs(d.height) * scale[axis] * 0.5f - r);
            Vector3 dir(0);
            dir[axis] = 1;
            // Rotation only, because half is already scaled. The result may have negative
            // components, hence the min and max of both ends below.
            const Vector3 a = t->Rotation() * dir * half;
            return Bounds::FromMinMax(glm::min(c - a, c + a) - Vector3(r), glm::max(c - a, c + a) + Vector3(r));
        }
        case ShapeType::ConvexHull:
        case ShapeType::TriangleMesh:
            if (!d.points || d.points->empty()) return Bounds{c, Vector3(0)};
            return BoundsOfPoints(m, d.points->data(), d.points->size());
    }
    return Bounds{};
}

Collider::ShapeDesc BoxCollider::Shape() const {
    ShapeDesc d;
    d.type = ShapeType::Box;
    d.size = size;
    return d;
}

Collider::ShapeDesc SphereCollider::Shape() const {
    ShapeDesc d;
    d.type = ShapeType::Sphere;
    d.radius = radius;
    return d;
}

Collider::ShapeDesc CapsuleCollider::Shape() const {
    ShapeDesc d;
    d.type = ShapeType::Capsule;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    return d;
}

void MeshCollider::SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    indices_.clear();
    convex = true;
    ++version_;
}

void MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    const size_t n = vertices.size();
    std::vector<uint32_t> kept;
    kept.reserve(indices.size());
    size_t dropped = 0;
    // Writing i + 2 < size() avoids the unsigned wrap of size() - 2 on an empty list. Seven
    // indices give triangles at 0 and 3, and the seventh is left out.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n) {
            ++dropped;
            continue;
        }
        kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    if (dropped > 0 || indices.size() % 3 != 0)
        Log::Warning("MeshCollider '" + name() + "': dropped " + std::to_string(dropped) +
                     " triangles with indices out of range or incomplete");
    points_ = std::move(vertices);
    indices_ = std::move(kept);
    convex = false;
    ++version_;
}

Collider::ShapeDesc MeshCollider::Shape() const {
    ShapeDesc d;
    // A mesh whose triangles were all dropped falls back to the hull of its vertices, even with
    // convex off.
    d.type = convex || indices_.empty() ? ShapeType::ConvexHull : ShapeType::TriangleMesh;
    // The description borrows these vectors, so it must not outlive the collider. Their addresses
    // stay the same when the contents are replaced; only meshVersion shows the change.
    d.points = &points_;
    d.indices = &indices_;
    d.meshVersion = version_;
    return d;
}

}  // namespace eng
