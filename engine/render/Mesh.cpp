/*
 * Edits mesh data and generates primitive shapes. The setters swap in a whole array and take a
 * fresh version from one global counter; vertices have to be set before triangles, because indices
 * are checked against the current vertex count. The shape functions gather corners in a Builder,
 * whose Finish() corrects the winding and passes the arrays to a new mesh in that order. Polygon
 * outlines first lose repeated points, are put in counter-clockwise order and are ear-clipped,
 * giving either bare indices or a prism.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace eng {

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// A default box is a single point at the origin and stays included: adding (4, 2, 0) to it gives
// centre (2, 1, 0) and extents (2, 1, 0). To fit points only, start from FromMinMax(p, p) with the
// first one.
void Bounds::Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }

Bounds Bounds::FromMinMax(const Vector3& lo, const Vector3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

namespace {
uint64_t gMeshVersions = 0;
}  // namespace

Mesh::Mesh() { Touch(); }
Mesh::Mesh(const Mesh& other) = default;
Mesh& Mesh::operator=(const Mesh& other) = default;
// Increments before assigning, so numbering starts at 1 and a constructed mesh never reports
// version 0.
void Mesh::Touch() { version_ = ++gMeshVersions; }

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    return m;
}

// Existing triangles are not checked again. After shrinking the vertex list, set new triangles
// before calling RecalculateNormals(), which indexes the vertices directly.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    Touch();
}
void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    Touch();
}
void Mesh::SetUVs(std::vector<Vector2> uvs) {
    uvs_ = std::move(uvs);
    Touch();
}
void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    Touch();
}

bool Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '" + name + "': the triangle list is not a multiple of 3 (" +
                   std::to_string(triangles.size()) + " indices)");
        return false;
    }
    // Every index is checked before anything is stored, so a refused list changes neither the
    // triangles nor the version. With 4 vertices the highest accepted index is 3.
    for (uint32_t i : triangles) {
        if (i >= vertices_.size()) {
            Log::Error("Mesh '" + name + "': triangle index " + std::to_string(i) + " is past the " +
                       std::to_string(vertices_.size()) + " vertices");
            return false;
        }
    }
    triangles_ = std::move(triangles);
    Touch();
    return true;
}

// The name and the dynamic flag are kept.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = {};
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3(0));
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // Not normalised: longer for larger faces, which weights the average by area.
        const Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (Vector3& v : n) {
        const float len = glm::length(v);
        // A vertex used by no face, or whose faces cancel out, has a sum near zero; dividing by
        // that length would give invalid numbers, so it points up instead.
        v = len > 1e-12f ? v / len : Vector3(0, 1, 0);
    }
    normals_ = std::move(n);
    Touch();
}

// Does not move the version on; SetVertices() does that itself after calling this.
void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from a real vertex, not from zero, so the box does not stretch to the origin for a
    // mesh that lies away from it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

// ---------------------------------------------------------------------------
// Builders. Each collects vertices with their intended normals, then lets
// Finish() turn every triangle so that it winds clockwise seen from the side
// its normals point to. That keeps the builders free of winding bookkeeping.

namespace {

// The first three arrays run in parallel, one entry per vertex. Add() keeps them in step and
// returns the new vertex's index for use in triangles.
struct Builder {
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> tri;

    uint32_t Add(Vector3 p, Vector3 normal, Vector2 t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<uint32_t>(v.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) { tri.insert(tri.end(), {a, b, c}); }
    // The corners must go round the edge of the quad, in either direction; the split runs along
    // the a to c diagonal.
    void QuadIdx(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }

    // Moves the arrays out into the mesh, so a builder can be finished only once.
    std::shared_ptr<Mesh> Finish(const std::string& name) {
        for (size_t t = 0; t + 2 < tri.size(); t += 3) {
            const Vector3 face = glm::cross(v[tri[t + 1]] - v[tri[t]], v[tri[t + 2]] - v[tri[t]]);
            const Vector3 want = n[tri[t]] + n[tri[t + 1]] + n[tri[t + 2]];
            // Only the sign matters, so the normals are summed without averaging. A 1 by 1 Quad
            // starts with face (0, 0, 1) and wanted normals summing to (0, 0, -3); the dot product
            // is -3, so triangle (0, 1, 2) becomes (0, 2, 1).
            if (glm::dot(face, want) < 0) std::swap(tri[t + 1], tri[t + 2]);
        }
        auto m = Mesh::Create(name);
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetTriangles(std::move(tri));
        return m;
    }
};

// A ring of latitude rows joined into a surface (spheres, capsules).
void JoinRows(Builder& b, uint32_t first, int rows, int segments) {
    // Each row carries one vertex more than it has segments: the last repeats the first position
    // with u = 1, so the texture does not run backwards across the seam.
    const int stride = segments + 1;
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = first + r * stride + s, c = a + stride;
            // At a pole a whole row falls on one point, so a quad there shrinks to one triangle
            // and the other is left out. The test has a tolerance because the sine of a rounded pi
            // is not exactly zero. A sphere of 12 rings and 24 segments gets 12 * 24 * 2 - 2 * 24
            // = 528 triangles.
            const bool topPole = glm::length(b.v[a] - b.v[a + 1]) < 1e-7f;
            const bool bottomPole = glm::length(b.v[c] - b.v[c + 1]) < 1e-7f;
            if (!topPole) b.Tri(a, a + 1, c + 1);
            if (!bottomPole) b.Tri(a, c + 1, c);
        }
    }
}

// Shoelace sum, positive for counter-clockwise outlines; the modulo closes the last edge. The
// square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 and gives 1.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 &u = p[i], &w = p[(i + 1) % p.size()];
        a += u.x * w.y - w.x * u.y;
    }
    return a * 0.5f;
}

// Twice the signed area of the triangle: positive when c lies to the left of the line from a to b.
float Cross2(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Expects a counter-clockwise triangle. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon. Answers index triples.
std::vector<uint32_t> EarClip(const std::vector<Vector2>& p) {
    std::vector<uint32_t> out;
    std::vector<uint32_t> idx(p.size());
    for (uint32_t i = 0; i < idx.size(); ++i) idx[i] = i;
    // A ceiling on passes; each pass removes one corner or leaves the loop, so it is not reached.
    size_t guard = idx.size() * idx.size() + 8;
    while (idx.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            if (Cross2(p[ia], p[ib], p[ic]) <= 1e-9f) continue;  // reflex or flat corner
            bool empty = true;
            for (uint32_t j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                if (InTriangle(p[j], p[ia], p[ib], p[ic])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            // Keeps the outline's order, so an ear comes out counter-clockwise. Dropping its tip
            // leaves a smaller outline in the same order for the next pass.
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting outline: fan out the rest
    }
    // With three corners left this adds the last triangle. In total n corners give n - 2
    // triangles: five corners give two ears plus this one.
    for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    // One face per axis direction, four corners each, so edges stay hard.
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : axes) {
        // Two directions spanning the face.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(-n.z, 0, n.x);
        const Vector3 w = glm::cross(n, u);
        const Vector3 c = n * h;
        // Multiplying by component picks the half-size along each direction. For size (2, 4, 6)
        // the +X face has its centre at (1, 0, 0) and half-edges 3 along Z and 2 along Y.
        const Vector3 su = u * h, sw = w * h;
        const uint32_t a = b.Add(c - su - sw, n, {0, 0});
        b.Add(c + su - sw, n, {1, 0});
        b.Add(c + su + sw, n, {1, 1});
        b.Add(c - su + sw, n, {0, 1});
        b.QuadIdx(a, a + 1, a + 2, a + 3);
    }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    const float hy = height * 0.5f;
    const uint32_t side = static_cast<uint32_t>(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        const float t = static_cast<float>(s) / segments;
        const float a = t * 2 * Mathf::PI;
        const Vector3 n{std::cos(a), 0, std::sin(a)};
        b.Add({n.x * radius, -hy, n.z * radius}, n, {t, 0});
        b.Add({n.x * radius, hy, n.z * radius}, n, {t, 1});
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t i = side + 2 * s;
        // Side vertices alternate bottom and top, so i + 3 comes before i + 2 to go round the quad
        // instead of crossing it.
        b.QuadIdx(i, i + 1, i + 3, i + 2);
    }
    for (float y : {hy, -hy}) {
        const Vector3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        // Caps get vertices of their own, because their normals point along Y while the side's
        // point outward; sharing them would smooth the rim.
        const uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            const float a = static_cast<float>(s) / segments * 2 * Mathf::PI;
            b.Add({std::cos(a) * radius, y, std::sin(a) * radius}, n, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
        }
        for (int s = 0; s < segments; ++s) b.Tri(centre, centre + 1 + s, centre + 2 + s);
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        const float phi = static_cast<float>(r) / rings * Mathf::PI;  // 0 at the top pole
        for (int s = 0; s <= segments; ++s) {
            const float theta = static_cast<float>(s) / segments * 2 * Mathf::PI;
            const Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            // On a sphere the unit normal times the radius is the position. v runs from 1 at the
            // top pole to 0 at the bottom.
            b.Add(n * radius, n, {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
        }
    }
    JoinRows(b, 0, rings + 1, segments);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    height = std::max(height, 2 * radius);
    // How far each hemisphere's centre sits from the origin: height 2 and radius 0.5 give 0.5. At
    // the minimum height it is 0, the equator rows coincide and the shape is a sphere.
    const float shift = height * 0.5f - radius;
    // Bands per hemisphere, at least two so that small segment counts keep some roundness. 16
    // segments give 4 bands, hence 5 rows per half and 10 in all.
    const int hemi = std::max(2, segments / 4);
    Builder b;
    // Top hemisphere pole to equator, then bottom hemisphere equator to pole:
    // the two equator rows are joined by the straight middle.
    int rows = 0;
    for (int half = 0; half < 2; ++half) {
        for (int r = 0; r <= hemi; ++r) {
            // The first half sweeps from 0 to a quarter turn, the second from there to a half
            // turn, so the equator appears once in each half.
            const float phi = (static_cast<float>(r) / hemi + half) * Mathf::PI * 0.5f;
            const float dy = half == 0 ? shift : -shift;
            for (int s = 0; s <= segments; ++s) {
                const float theta = static_cast<float>(s) / segments * 2 * Mathf::PI;
                const Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
                const Vector3 p = n * radius + Vector3(0, dy, 0);
                b.Add(p, n, {static_cast<float>(s) / segments, p.y / height + 0.5f});
            }
            ++rows;
        }
    }
    JoinRows(b, 0, rows, segments);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth) {
    Builder b;
    const float hx = width * 0.5f, hz = depth * 0.5f;
    const Vector3 up{0, 1, 0};
    const uint32_t a = b.Add({-hx, 0, -hz}, up, {0, 0});
    b.Add({hx, 0, -hz}, up, {1, 0});
    b.Add({hx, 0, hz}, up, {1, 1});
    b.Add({-hx, 0, hz}, up, {0, 1});
    // In this order the triangles face down; Finish() swaps them to match the up normals.
    b.QuadIdx(a, a + 1, a + 2, a + 3);
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    Builder b;
    const float hx = width * 0.5f, hy = height * 0.5f;
    const Vector3 n{0, 0, -1};
    const uint32_t a = b.Add({-hx, -hy, 0}, n, {0, 0});
    b.Add({hx, -hy, 0}, n, {1, 0});
    b.Add({hx, hy, 0}, n, {1, 1});
    b.Add({-hx, hy, 0}, n, {0, 1});
    b.QuadIdx(a, a + 1, a + 2, a + 3);
    return b.Finish("Quad");
}

std::vector<uint32_t> Mesh::TriangulatePolygon(const std::vector<Vector2>& outline) {
    std::vector<uint32_t> keep;  // indices into the outline of the points kept
    for (uint32_t i = 0; i < outline.size(); ++i)
        if (keep.empty() || glm::length(outline[i] - outline[keep.back()]) > 1e-6f) keep.push_back(i);
    while (keep.size() > 1 && glm::length(outline[keep.front()] - outline[keep.back()]) <= 1e-6f) keep.pop_back();
    if (keep.size() < 3) return {};
    std::vector<Vector2> p;
    for (uint32_t i : keep) p.push_back(outline[i]);
    const float area = SignedArea(p);
    if (std::fabs(area) < 1e-9f) return {};
    if (area < 0) {
        // Both lists are reversed together so that keep[i] still names the outline point behind
        // p[i].
        std::reverse(p.begin(), p.end());
        std::reverse(keep.begin(), keep.end());
    }
    std::vector<uint32_t> tris = EarClip(p);
    // Translates back to the caller's numbering. For (0,0), (0,0), (1,0), (0,1) the kept points
    // are 0, 2, 3, so triangle (0, 1, 2) becomes (0, 2, 3).
    for (uint32_t& i : tris) i = keep[i];
    return tris;
}

std::shared_ptr<Mesh> Mesh::FromPolygon(const std::vector<Vector2>& points, float depth) {
    // Drop repeated neighbours (an outline that closes on its first point).
    std::vector<Vector2> p;
    for (const Vector2& q : points)
        if (p.empty() || glm::length(q - p.back()) > 1e-6f) p.push_back(q);
    while (p.size() > 1 && glm::length(p.front() - p.back()) <= 1e-6f) p.pop_back();
    if (p.size() < 3 || std::fabs(SignedArea(p)) < 1e-9f) return Mesh::Create("Polygon");
    // Both EarClip() and the wall normals below rely on counter-clockwise order.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());

    Vector2 lo = p[0], hi = p[0];
    for (const Vector2& q : p) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    // The lower limit keeps the UV division finite for extremely thin outlines.
    const Vector2 span = glm::max(hi - lo, Vector2(1e-6f));
    const float hz = depth * 0.5f;
    // Both caps have the same outline, so it is triangulated once and offset by each cap's first
    // vertex.
    const std::vector<uint32_t> cap = EarClip(p);

    Builder b;
    for (const float z : {-hz, hz}) {
        const Vector3 n{0, 0, z < 0 ? -1.0f : 1.0f};
        const uint32_t first = static_cast<uint32_t>(b.v.size());
        for (const Vector2& q : p) b.Add({q.x, q.y, z}, n, (q - lo) / span);
        for (size_t i = 0; i + 2 < cap.size(); i += 3) b.Tri(first + cap[i], first + cap[i + 1], first + cap[i + 2]);
    }
    // Without depth the walls would have no area.
    if (depth > 0) {
        for (size_t i = 0; i < p.size(); ++i) {
            const Vector2 a = p[i], c = p[(i + 1) % p.size()];
            const Vector2 d = c - a;
            // The edge from (0,0) to (1,0) has its interior above it and gets (0, -1, 0).
            // Neighbouring points are more than 1e-6 apart, so there is a length to normalise by.
            const Vector3 n = glm::normalize(Vector3(d.y, -d.x, 0));  // outward of a counter-clockwise outline
            // Each wall has four vertices of its own, which keeps the corners hard: a square prism
            // has 8 cap and 16 wall vertices.
            const uint32_t k = b.Add({a.x, a.y, -hz}, n, {0, 0});
            b.Add({c.x, c.y, -hz}, n, {1, 0});
            b.Add({c.x, c.y, hz}, n, {1, 1});
            b.Add({a.x, a.y, hz}, n, {0, 1});
            b.QuadIdx(k, k + 1, k + 2, k + 3);
        }
    }
    return b.Finish("Polygon");
}

}  // namespace eng
