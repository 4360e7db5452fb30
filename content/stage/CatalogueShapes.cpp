/*
 * Builds simple coloured scene parts from a small stock of meshes. A mesh function asks the cache
 * by key and runs its builder on the first request; later requests get the same pointer. Part puts
 * such a mesh on a new object with its own material, and Beam places and turns a Part between two
 * points. Size and direction live in the transform, so a change to a returned mesh would show on
 * its other users too.
 */
#include "content/stage/CatalogueShapes.h"

#include <cmath>
#include <map>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"

namespace content::stage {

using eng::Mesh;
using eng::Vector3;

namespace {

std::map<std::string, std::shared_ptr<Mesh>>& Cache() {
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    return cache;
}

// The key alone decides what comes back: on a hit `build` is not run, so whatever shapes the mesh
// has to be part of the key. `build` must return a mesh, since its name is set straight away.
template <class Build>
std::shared_ptr<Mesh> Cached(const std::string& key, Build build) {
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::shared_ptr<Mesh> mesh = build();
    mesh->name = key;
    cache[key] = mesh;
    return mesh;
}

// Flat-shaded triangles, each wound so that its normal faces away from `inside`
// (a point inside the solid, or a function giving one per triangle).
struct FlatBuilder {
    std::vector<Vector3> v;
    std::vector<uint32_t> t;
    // If the normal points back toward `inside`, swapping b and c turns the triangle over. Each
    // call adds three vertices of its own, so RecalculateNormals finds no shared corners to smooth
    // and the faces stay flat.
    void Tri(Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
        const Vector3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
        const uint32_t base = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {a, b, c});
        t.insert(t.end(), {base, base + 1, base + 2});
    }
    std::shared_ptr<Mesh> Make() {
        auto m = Mesh::Create();
        m->SetVertices(std::move(v));
        m->SetTriangles(std::move(t));
        m->RecalculateNormals();
        return m;
    }
};

}  // namespace

std::shared_ptr<Mesh> UnitBox() {
    return Cached("unit_box", [] { return Mesh::Box({1, 1, 1}); });
}
std::shared_ptr<Mesh> UnitSphere() {
    return Cached("unit_sphere", [] { return Mesh::Sphere(0.5f, 14, 24); });
}
std::shared_ptr<Mesh> UnitCylinder() {
    return Cached("unit_cylinder", [] { return Mesh::Cylinder(0.5f, 1.0f, 28); });
}

std::shared_ptr<Mesh> UnitCone() {
    return Cached("unit_cone", [] {
        FlatBuilder b;
        const int n = 14;
        // A base triangle has its centre at y = 0, 0.3 under `inside`, so its normal is turned
        // downward.
        const Vector3 apex{0, 1, 0}, inside{0, 0.3f, 0};
        for (int i = 0; i < n; ++i) {
            const float a0 = 2 * eng::Mathf::PI * i / n, a1 = 2 * eng::Mathf::PI * (i + 1) / n;
            const Vector3 p0{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)}, p1{0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)};
            b.Tri(p0, p1, apex, inside);
            b.Tri({0, 0, 0}, p0, p1, inside);
        }
        return b.Make();
    });
}

// `thickness` is the radius of the tube: Ring(0.3, 0.08) reaches 0.38 at its outer edge and is
// 0.16 high. `radius` must not be zero, because the direction of `centre` is normalised.
std::shared_ptr<Mesh> Ring(float radius, float thickness) {
    const std::string key = "ring_" + std::to_string(radius) + "_" + std::to_string(thickness);
    return Cached(key, [&] {
        const int nu = 32, nv = 10;
        std::vector<Vector3> verts, normals;
        std::vector<uint32_t> tris;
        // Both loops run one step past the last segment and so repeat the seam: 33 * 11 = 363
        // vertices for 32 * 10 quads.
        for (int i = 0; i <= nu; ++i) {
            const float u = 2 * eng::Mathf::PI * i / nu;
            const Vector3 centre{radius * std::cos(u), 0, radius * std::sin(u)};
            for (int j = 0; j <= nv; ++j) {
                const float w = 2 * eng::Mathf::PI * j / nv;
                const Vector3 n = std::cos(w) * glm::normalize(centre) + std::sin(w) * Vector3(0, 1, 0);
                verts.push_back(centre + n * thickness);
                normals.push_back(n);
            }
        }
        for (int i = 0; i < nu; ++i)
            for (int j = 0; j < nv; ++j) {
                const uint32_t a = i * (nv + 1) + j, b = (i + 1) * (nv + 1) + j;
                // Wound so that cross(b - a, c - a) follows the outward normal.
                const Vector3 n = glm::cross(verts[b] - verts[a], verts[a + 1] - verts[a]);
                if (glm::dot(n, normals[a]) > 0) tris.insert(tris.end(), {a, b, a + 1, a + 1, b, b + 1});
                else tris.insert(tris.end(), {a, a + 1, b, a + 1, b + 1, b});
            }
        auto m = Mesh::Create();
        m->SetVertices(std::move(verts));
        m->SetNormals(std::move(normals));
        m->SetTriangles(std::move(tris));
        return m;
    });
}

std::shared_ptr<Mesh> Gem() {
    return Cached("gem", [] {
        // A table on top, a ring of facets at the girdle, a point below.
        FlatBuilder b;
        const int n = 8;
        const Vector3 inside{0, 0, 0}, tip{0, -0.55f, 0};
        std::vector<Vector3> table, girdle;
        for (int i = 0; i < n; ++i) {
            // Table corners sit half a step round from the girdle: table[0] at 22.5 degrees lies
            // between girdle[0] at 0 and girdle[1] at 45. The side therefore closes with two
            // triangles per step.
            const float a = 2 * eng::Mathf::PI * (i + 0.5f) / n;
            table.push_back({0.28f * std::cos(a), 0.25f, 0.28f * std::sin(a)});
            const float g = 2 * eng::Mathf::PI * i / n;
            girdle.push_back({0.5f * std::cos(g), 0.05f, 0.5f * std::sin(g)});
        }
        for (int i = 0; i < n; ++i) {
            const int k = (i + 1) % n;
            b.Tri({0, 0.25f, 0}, table[i], table[k], inside);
            b.Tri(table[i], girdle[k], table[k], inside);
            b.Tri(girdle[i], girdle[k], table[i], inside);
            b.Tri(girdle[i], girdle[k], tip, inside);
        }
        return b.Make();
    });
}

// Outline and depth are not in the key: a key used again returns the first mesh, whatever the new
// outline.
std::shared_ptr<Mesh> Prism(const std::string& key, const std::vector<eng::Vector2>& outline, float depth) {
    return Cached("prism_" + key, [&] { return Mesh::FromPolygon(outline, depth); });
}

eng::GameObject* Part(const char* name, const std::shared_ptr<Mesh>& mesh, eng::Color color, Vector3 pos,
                      eng::Transform* parent, Vector3 scale, Vector3 euler, eng::Material::Shader shader) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = eng::Material::Create(shader, color);
    r->sharedMaterial->name = name;
    return go;
}

// `dir` must not be zero. The early returns cover directions within about 0.8 degrees of straight
// up or down, where the cross product nearly vanishes and gives no usable axis. For +X, d is 0,
// which gives 90 degrees about -Z.
eng::Quaternion TurnUpTo(Vector3 dir) {
    const Vector3 up{0, 1, 0};
    dir = glm::normalize(dir);
    const float d = glm::dot(up, dir);
    if (d > 0.9999f) return eng::Quaternion(1, 0, 0, 0);
    if (d < -0.9999f) return eng::AngleAxis(180, {1, 0, 0});
    return eng::AngleAxis(std::acos(d) * eng::Mathf::Rad2Deg, glm::normalize(glm::cross(up, dir)));
}

eng::GameObject* Beam(const char* name, const std::shared_ptr<Mesh>& mesh, eng::Color color, Vector3 a, Vector3 b,
                      float diameter, eng::Transform* parent) {
    const Vector3 d = b - a;
    const float len = glm::length(d);
    // The unit cylinder is centred; the cone stands on its base.
    const bool centred = mesh == UnitCylinder();
    // The pointer test for the cylinder works because the cache hands out one mesh. From y = 1 to
    // y = 5 a cylinder is centred at 3 and stretched to 4, while a cone stands at 1.
    eng::GameObject* go = Part(name, mesh, color, centred ? (a + b) * 0.5f : a, parent, {diameter, len, diameter});
    go->transform()->SetLocalRotation(TurnUpTo(d));
    return go;
}

// Alpha is kept in both. Shade by 0.3 takes a channel from 0.5 to 0.35, and Tint by 0.3 takes it
// to 0.65.
eng::Color Shade(eng::Color c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }
eng::Color Tint(eng::Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

}  // namespace content::stage
