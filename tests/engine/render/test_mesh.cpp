/*
 * Checks the geometry that the Mesh builders produce and how a mesh reacts to edits.
 * ExpectOutwardWinding is the shared check: it compares the winding of a mesh's triangles with its
 * stored normals, and both the table of builders and the concave outline test run it on their
 * results.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Mesh.h"

using namespace eng;

namespace {

// Every triangle must wind clockwise seen from the side its normals face:
// cross(b - a, c - a) agrees with the vertex normals.
void ExpectOutwardWinding(const Mesh& m) {
    const auto& v = m.vertices();
    const auto& n = m.normals();
    const auto& t = m.triangles();
    // The normals are indexed by vertex number below, so a size mismatch has to end the helper
    // here.
    ASSERT_EQ(n.size(), v.size());
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // A triangle without area, as at a sphere's pole, has no direction to compare.
        if (glm::length(face) < 1e-9f) continue;
        // Only the sign counts, so the smooth normals of round shapes, which lean away from the
        // flat face, still pass.
        EXPECT_GT(glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]), 0) << m.name << " triangle " << i / 3;
    }
}

// The triangles field counts whole triangles, not indices, and size is the full extent of the
// bounds, not half of it.
struct BuilderCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> build;
    size_t vertices;
    size_t triangles;
    Vector3 size;
};

}  // namespace

TEST(Mesh, BuildersHaveExpectedCountsBoundsAndOutwardFaces) {
    // Counts follow from the shape. A box has 6 faces of 4 vertices and 2 triangles: 24 and 12.
    // The sphere's 4 rings need 5 rows, and 8 segments need 9 columns: 45 vertices, and 64 - 16 =
    // 48 triangles. A capsule's height includes its round ends, so 3.0 comes back as the y size.
    const BuilderCase cases[] = {
        {"Box", [] { return Mesh::Box({2, 1, 4}); }, 24, 12, {2, 1, 4}},
        {"Cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, 8); }, 2 * 9 + 2 * 10, 8 * 2 + 8 * 2, {1, 2, 1}},
        // 4 rings x 8 segments, minus one degenerate triangle per segment at each pole.
        {"Sphere", [] { return Mesh::Sphere(1.0f, 4, 8); }, 5 * 9, 8 * (2 * 4 - 2), {2, 2, 2}},
        {"Capsule", [] { return Mesh::Capsule(0.5f, 3.0f, 8); }, 6 * 9, 8 * (2 * 5 - 2), {1, 3, 1}},
        {"Plane", [] { return Mesh::Plane(10, 6); }, 4, 2, {10, 0, 6}},
        {"Quad", [] { return Mesh::Quad(2, 3); }, 4, 2, {2, 3, 0}},
        // A triangle prism: two caps of one triangle, three walls of two.
        {"Polygon", [] { return Mesh::FromPolygon({{0, 0}, {2, 0}, {0, 1}}, 0.5f); }, 3 + 3 + 12, 1 + 1 + 6,
         {2, 1, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = c.build();
        EXPECT_EQ(m->vertexCount(), c.vertices);
        EXPECT_EQ(m->triangles().size(), c.triangles * 3);
        EXPECT_EQ(m->uvs().size(), m->vertexCount());
        const Vector3 s = m->bounds().size();
        // Round shapes with few segments fall a little inside their radius.
        EXPECT_NEAR(s.x, c.size.x, 0.3f);
        EXPECT_NEAR(s.y, c.size.y, 0.3f);
        EXPECT_NEAR(s.z, c.size.z, 0.3f);
        ExpectOutwardWinding(*m);
    }
}

TEST(Mesh, QuadFacesTheCameraAndPlaneFacesUp) {
    const auto quad = Mesh::Quad();
    const auto plane = Mesh::Plane();
    for (const Vector3& n : quad->normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
    for (const Vector3& n : plane->normals()) EXPECT_EQ(n, Vector3(0, 1, 0));
}

TEST(Mesh, RecalculateNormalsMatchesBuilderNormalsOnFlatFaces) {
    auto box = Mesh::Box();
    // This must be a copy, because RecalculateNormals rewrites the mesh's own normals.
    const auto built = box->normals();
    box->RecalculateNormals();
    ASSERT_EQ(box->normals().size(), built.size());
    for (size_t i = 0; i < built.size(); ++i) {
        EXPECT_NEAR(box->normals()[i].x, built[i].x, 1e-5f);
        EXPECT_NEAR(box->normals()[i].y, built[i].y, 1e-5f);
        EXPECT_NEAR(box->normals()[i].z, built[i].z, 1e-5f);
    }
}

TEST(Mesh, ConcaveOutlineInEitherWindingKeepsItsArea) {
    // An L shape of area 3, given clockwise and counter-clockwise.
    std::vector<Vector2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        auto pts = l;
        if (reversed) std::reverse(pts.begin(), pts.end());
        auto m = Mesh::FromPolygon(pts, 1.0f);
        const auto& v = m->vertices();
        const auto& t = m->triangles();
        float frontArea = 0;
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // Front cap triangles face -Z; the back cap and the walls fail this test. The cross
            // product is twice a triangle's area, hence the half. Filling the notch at (1, 1)
            // would add 0.5 and give 3.5 instead of 3.
            if (face.z < -1e-6f && std::fabs(face.x) < 1e-6f && std::fabs(face.y) < 1e-6f) frontArea += -face.z * 0.5f;
        }
        EXPECT_NEAR(frontArea, 3.0f, 1e-4f);
        ExpectOutwardWinding(*m);
    }
    // Too few points still give a mesh object, just an empty one, so the result can be
    // dereferenced.
    EXPECT_EQ(Mesh::FromPolygon({{0, 0}, {1, 1}}, 1)->vertexCount(), 0u);
    EXPECT_EQ(Mesh::FromPolygon({{0, 0}, {1, 1}, {2, 2}}, 1)->vertexCount(), 0u);  // no area
}

TEST(Mesh, ChangesMoveTheVersionAndBadTrianglesAreRefused) {
    auto m = Mesh::Create();
    const uint64_t v0 = m->version();
    m->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_GT(m->version(), v0);
    EXPECT_TRUE(m->SetTriangles({0, 2, 1}));
    const uint64_t v1 = m->version();
    EXPECT_FALSE(m->SetTriangles({0, 1, 3}));  // past the vertices
    EXPECT_FALSE(m->SetTriangles({0, 1}));     // not whole triangles
    // A refused call leaves the version and the earlier triangle list as they were.
    EXPECT_EQ(m->version(), v1);
    EXPECT_EQ(m->triangles().size(), 3u);
    EXPECT_EQ(m->bounds().max(), Vector3(1, 1, 0));
}
