// Bullet shapes from collider settings, with the object's scale baked in (we
// rebuild on a scale change rather than rely on Bullet's local scaling, which
// some shapes ignore or approximate).
//
// Margins: Bullet rounds convex shapes by a collision margin. Boxes, spheres and
// capsules keep their outer size exact; hulls get a thin margin so that a hull
// is no more than a hair larger than its points. Flat shapes (a button's box of
// zero depth, a polygon) get a sliver of thickness so rays and overlaps still
// find them.
#include <algorithm>
#include <cmath>

#include "engine/internal/physics/PhysicsInternal.h"

namespace eng::physics_detail {

namespace {

constexpr float kMinExtent = 1e-4f;    // metres
constexpr float kHullMargin = 0.005f;  // metres

float MaxOf(const Vector3& v) { return std::max(v.x, std::max(v.y, v.z)); }

std::unique_ptr<btCollisionShape> Box(const Vector3& size, const Vector3& scale) {
    Vector3 he = glm::abs(size * scale) * 0.5f;
    // The sliver grows with the shape, but never past a twentieth of a unit: a
    // screen-sized touch blocker one unit deep must not reach units in front of
    // itself, over the buttons that sit ahead of it.
    const float thin = std::max(kMinExtent, std::min(MaxOf(he) * 1e-3f, 0.05f));
    he = glm::max(he, Vector3(thin));
    auto box = std::make_unique<btBoxShape>(ToBt(he));
    const float smallest = std::min(he.x, std::min(he.y, he.z));
    box->setMargin(std::min(0.04f, smallest * 0.5f));
    return box;
}

std::unique_ptr<btCollisionShape> Capsule(float radius, float height, int direction, const Vector3& scale) {
    const int axis = std::clamp(direction, 0, 2);
    const float cross = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z)
                                                                            : std::max(scale.x, scale.y);
    const float r = std::max(kMinExtent, std::fabs(radius) * cross);
    const float h = std::fabs(height) * scale[axis];
    const float cylinder = std::max(0.0f, h - 2.0f * r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

std::unique_ptr<btCollisionShape> Hull(const std::vector<Vector3>& points, const Vector3& scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& p : points) hull->addPoint(ToBt(p * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    return hull;
}

}  // namespace

BuiltShape BuildShape(const Collider::ShapeDesc& d, const Vector3& scale, bool onBody) {
    BuiltShape out;
    switch (d.type) {
        case Collider::ShapeType::Box:
            out.shape = Box(d.size, scale);
            out.convex = true;
            break;
        case Collider::ShapeType::Sphere:
            out.shape = std::make_unique<btSphereShape>(std::max(kMinExtent, std::fabs(d.radius) * MaxOf(scale)));
            out.convex = true;
            break;
        case Collider::ShapeType::Capsule:
            out.shape = Capsule(d.radius, d.height, d.direction, scale);
            out.convex = true;
            break;
        case Collider::ShapeType::ConvexHull:
        case Collider::ShapeType::TriangleMesh: {
            if (!d.points || d.points->empty()) break;
            const bool triangles = d.type == Collider::ShapeType::TriangleMesh && d.indices &&
                                   d.indices->size() >= 3 && !onBody;
            if (!triangles) {
                out.shape = Hull(*d.points, scale);
                out.convex = true;
                break;
            }
            out.vertices.reserve(d.points->size() * 3);
            for (const Vector3& p : *d.points) {
                const Vector3 s = p * scale;
                out.vertices.insert(out.vertices.end(), {s.x, s.y, s.z});
            }
            const size_t n = d.indices->size() / 3 * 3;
            out.indices.assign(d.indices->begin(), d.indices->begin() + static_cast<long>(n));
            btIndexedMesh m;
            m.m_numTriangles = static_cast<int>(n / 3);
            m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(out.indices.data());
            m.m_triangleIndexStride = 3 * sizeof(int);
            m.m_numVertices = static_cast<int>(d.points->size());
            m.m_vertexBase = reinterpret_cast<const unsigned char*>(out.vertices.data());
            m.m_vertexStride = 3 * sizeof(btScalar);
            m.m_indexType = PHY_INTEGER;
            m.m_vertexType = PHY_FLOAT;
            out.mesh = std::make_unique<btTriangleIndexVertexArray>();
            out.mesh->addIndexedMesh(m, PHY_INTEGER);
            out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
            out.convex = false;
            break;
        }
    }
    return out;
}

bool SameShape(const Collider::ShapeDesc& a, const Collider::ShapeDesc& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
        case Collider::ShapeType::Box:
            return a.size == b.size;
        case Collider::ShapeType::Sphere:
            return a.radius == b.radius;
        case Collider::ShapeType::Capsule:
            return a.radius == b.radius && a.height == b.height && a.direction == b.direction;
        case Collider::ShapeType::ConvexHull:
        case Collider::ShapeType::TriangleMesh:
            return a.meshVersion == b.meshVersion && a.points == b.points;
    }
    return false;
}

}  // namespace eng::physics_detail
