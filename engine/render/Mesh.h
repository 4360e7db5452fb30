// Triangle meshes: vertex positions, normals, texture coordinates, vertex
// colours and an index list, plus builders for the primitives the game's scenery
// is made of. A mesh is CPU data; the renderer keeps its own GPU copy and uploads
// it again, lazily at draw time, whenever version() has moved on.
//
// Winding: a front face winds clockwise as seen from its front, the way the
// engines we know do it, so a face's outward normal is cross(b - a, c - a).
// Units are world units; builders centre the shape on the origin.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

// An axis-aligned box: centre and half-size.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(const Vector3& p) const;
    void Encapsulate(const Vector3& p);
    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi);
};

class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    static std::shared_ptr<Mesh> Create(std::string name = "Mesh");

    std::string name = "Mesh";

    // Setting the vertices recalculates the bounds. Normals, UVs and colours are
    // optional; when given they must match the vertex count to be used (a
    // mismatched channel draws as up normals, zero UVs and white).
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<Vector2> uvs);
    void SetColors(std::vector<Color> colors);
    // Three indices per triangle. Indices past the vertex count are refused
    // (the call logs an error and keeps the previous triangles).
    bool SetTriangles(std::vector<uint32_t> triangles);
    void Clear();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uvs() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    size_t vertexCount() const { return vertices_.size(); }

    // Smooth normals: each vertex gets the area-weighted average of its faces.
    // Builders split vertices along hard edges, so boxes stay flat-shaded.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // A mesh rebuilt often (sprites, labels, particles): the renderer streams it
    // instead of keeping a static buffer.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

    // Moves on with every change, and no two meshes ever share a value, so the
    // renderer's GPU copy can compare against it.
    uint64_t version() const { return version_; }

    // Builders. Sizes are full sizes (a Box of 1 is a unit cube).
    static std::shared_ptr<Mesh> Box(Vector3 size = {1, 1, 1});
    // Along Y, capped, `segments` around (at least 3).
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // `rings` from pole to pole (at least 2), `segments` around (at least 3).
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int rings = 12, int segments = 24);
    // Along Y; `height` is the full height, caps included (clamped to >= 2 radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16);
    // A flat plane in XZ facing up (+Y), UVs 0..1.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f);
    // A quad in XY facing -Z (towards a camera that looks along +Z), UVs 0..1.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    // A prism from a simple 2D outline in XY (either winding), `depth` along Z,
    // centred on z = 0: front and back caps plus side walls. Concave outlines are
    // ear-clipped. Fewer than 3 distinct points give an empty mesh.
    static std::shared_ptr<Mesh> FromPolygon(const std::vector<Vector2>& points, float depth);
    // Triangles covering a simple 2D outline (either winding, concave allowed):
    // index triples into `outline` as given, counter-clockwise in the XY plane,
    // so the face is a front face seen from -Z. Repeated neighbouring points are
    // skipped. Empty when fewer than 3 distinct points or no area remain.
    static std::vector<uint32_t> TriangulatePolygon(const std::vector<Vector2>& outline);

private:
    void Touch();

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<Color> colors_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
    uint64_t version_ = 0;
    bool dynamic_ = false;
};

}  // namespace eng
