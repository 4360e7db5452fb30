/*
 * Builds a mesh and a collider from the outline in vertexPos, either in Awake without mirroring or
 * when Create is called. Create keeps its results in the public fields, and a later call starts
 * from them. PosRotation2D stands apart from this and remembers only its own last result.
 */
#include "game/util/PolygonCollider3d.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace game {

void PolygonCollider3d::Awake() {
    if (isCreateOnAwake) Create(false, false);
}

bool PolygonCollider3d::Create(bool _reverseX, bool _reverseY) {
    if (vertexPos.size() < 3) {
        eng::Log::Error("There is not enough number of vertices.");
        return false;
    }
    // Mirrors the stored outline itself, so a second call with the same flag turns it back: (2, 1)
    // becomes (-2, 1) and then (2, 1) again.
    for (eng::Vector2& p : vertexPos) {
        if (_reverseX) p.x = -p.x;
        if (_reverseY) p.y = -p.y;
    }
    // Overwritten before the check, so after a failure triangles is empty while an earlier mesh
    // and collider remain.
    triangles = eng::Mesh::TriangulatePolygon(vertexPos);
    if (triangles.empty()) {
        eng::Log::Error("PolygonCollider3d: " + gameObject()->name() + ": the outline encloses no area");
        return false;
    }
    parent = transform()->Parent();
    std::vector<eng::Vector3> vertices;
    vertices.reserve(vertexPos.size());
    // Keeps the order of vertexPos, because the triangles refer to the points by index.
    for (const eng::Vector2& p : vertexPos) vertices.emplace_back(p.x, p.y, 0.0f);
    mesh = eng::Mesh::Create("Polygon Collider");
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    if (!meshFilter) meshFilter = GetComponent<eng::MeshRenderer>();
    // The renderer is optional; without one the collider is still built.
    if (eng::MeshRenderer* r = meshFilter.Get()) r->mesh = mesh;
    eng::MeshCollider* collider = meshCollider.Get();
    // Added only when none is known, so building again refills the same collider and does not
    // stack a second one.
    if (!collider) collider = gameObject()->AddComponent<eng::MeshCollider>();
    collider->SetTriangles(vertices, triangles);
    meshCollider = collider;
    // Building never moves the object to another parent.
    if (transform()->Parent() != parent.Get()) transform()->SetParent(parent.Get(), true);
    return true;
}

eng::Vector3 PolygonCollider3d::PosRotation2D(const eng::Vector3& _pos, const eng::Vector3& _center, float _rot,
                                               AXIS _axis) {
    eng::Vector3 axis;
    switch (_axis) {
        case AXIS::X: axis = {1, 0, 0}; break;
        case AXIS::Y: axis = {0, 1, 0}; break;
        case AXIS::Z: axis = {0, 0, 1}; break;
        // Leaves before anything is stored; ahead of the first turn the answer is the zero vector.
        case AXIS::NONE: return lastRotation_;
    }
    // Turns the offset from the centre and adds the centre back: (2, 0, 0) about (1, 0, 0) by 90
    // degrees on Z has offset (1, 0, 0), turned to (0, 1, 0), which gives (1, 1, 0).
    lastRotation_ = _center + eng::AngleAxis(_rot, axis) * (_pos - _center);
    return lastRotation_;
}

}  // namespace game
