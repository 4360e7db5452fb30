// The geometry of interface sprites: plain quads, nine-slice frames and clipped
// quads, built on the CPU into one vertex list that a dynamic mesh takes as is.
// Positions are local units (one unit is one atlas pixel at scale 1), in the XY
// plane, with the anchor point at the origin.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/SpriteCollection.h"

namespace eng {

// Where the origin sits on a sprite or a block of text.
enum class Anchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The anchor as a fraction of the width and height, (0, 0) lower left.
Vector2 AnchorPivot(Anchor anchor);

struct UIMeshData {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;

    void Clear();
    bool Empty() const { return vertices.empty(); }
    // Two triangles, counter-clockwise seen from the camera (-Z side). p0 is
    // the lower-left corner, p1 the upper right; uv0/uv1 likewise.
    void AddQuad(Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, const Color& color, float z = 0);
    // Axis-aligned bounds of the vertices; both corners 0 when empty.
    void Bounds(Vector3* min, Vector3* max) const;
};

struct SpriteShape {
    Anchor anchor = Anchor::MiddleCenter;
    Vector3 scale{1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    Color color = Color::White();
};

void BuildSprite(UIMeshData& out, const SpriteDefinition& sprite, const SpriteShape& shape);

// `dimensions` is the whole frame in local units before scale; `border` (left,
// bottom, right, top) stays at its size while the middle stretches. Borders
// wider than the frame shrink in proportion so the sides never cross.
void BuildSlicedSprite(UIMeshData& out, const SpriteDefinition& sprite, Vector2 atlasSize, const SpriteShape& shape,
                       Vector2 dimensions, Vector4 border, bool borderOnly);

// `clip` is the part of the sprite shown, in 0..1 of its width and height from
// its lower-left corner. The shown part stays where it would be in the whole
// sprite, so clipping never moves the picture.
void BuildClippedSprite(UIMeshData& out, const SpriteDefinition& sprite, const SpriteShape& shape, Rect clip);

}  // namespace eng
