// Colliders: the shapes the physics world sees. A collider on an object with a
// Rigidbody (on itself or the nearest ancestor that has one) moves with that
// body; any other collider is static: it stays where its transform puts it,
// and moving that transform moves it too (we read transforms every step).
//
// The fields are plain, the way the scene data sets them; a change made at run
// time (size, centre, isTrigger, the object's scale) takes effect at the next
// physics step or ray cast. Shapes scale with the object's lossy scale: boxes
// per axis, spheres by the largest axis, capsules by the largest cross axis for
// the radius and the capsule axis for the height.
//
// Switching a collider off (SetEnabled(false)), deactivating its object or
// destroying it takes it out of the world; its partners get their Exit call at
// the next physics step (see Physics.h).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"  // Bounds
#include "engine/scene/Component.h"

namespace eng {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderProxy;
}

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);  // a copy has the same settings, not the same place in the world
    ~Collider() override;

    // A trigger takes part in no collision response: it only reports overlaps.
    bool isTrigger = false;
    // Centre of the shape in the object's local space (scaled with the object).
    Vector3 center{0, 0, 0};

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape; empty (all zero) while the collider is
    // disabled or its object inactive.
    Bounds bounds() const;

    // What the physics world builds from a collider. Internal, but plain data.
    enum class ShapeType { Box, Sphere, Capsule, ConvexHull, TriangleMesh };
    struct ShapeDesc {
        ShapeType type = ShapeType::Box;
        Vector3 size{1, 1, 1};  // box size
        float radius = 0.5f;
        float height = 2.0f;
        int direction = 1;      // capsule axis: 0 = x, 1 = y, 2 = z
        const std::vector<Vector3>* points = nullptr;    // hull points or mesh vertices
        const std::vector<uint32_t>* indices = nullptr;  // mesh triangles
        uint64_t meshVersion = 0;
    };
    virtual ShapeDesc Shape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    physics_detail::ColliderProxy* proxy_ = nullptr;
};

class BoxCollider final : public Collider {
public:
    // Full size along each local axis, before the object's scale.
    Vector3 size{1, 1, 1};
    ShapeDesc Shape() const override;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    ShapeDesc Shape() const override;
};

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    // Total height, caps included; a height below 2 × radius makes a sphere.
    float height = 2.0f;
    // Axis of the capsule in local space: 0 = x, 1 = y (usual), 2 = z.
    int direction = 1;
    ShapeDesc Shape() const override;
};

// A convex hull of points (the polygon shapes the scenery builds), or, for a
// static collider, an exact triangle mesh. A triangle mesh that ends up on a
// rigid body is simulated as the hull of its vertices: a moving body cannot be
// hollow. With no points the collider takes no part in the world.
class MeshCollider final : public Collider {
public:
    // Use the triangles as they are (static colliders) rather than their hull.
    bool convex = true;

    // The convex hull of `points` (local space); sets convex.
    void SetPoints(std::vector<Vector3> points);
    // A triangle mesh: three indices per triangle into `vertices`; clears convex.
    // Indices out of range are dropped with a warning.
    void SetTriangles(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vector3>& points() const { return points_; }
    const std::vector<uint32_t>& triangles() const { return indices_; }

    ShapeDesc Shape() const override;

private:
    std::vector<Vector3> points_;
    std::vector<uint32_t> indices_;
    uint64_t version_ = 0;
};

}  // namespace eng
