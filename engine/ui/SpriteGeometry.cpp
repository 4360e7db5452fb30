/*
 * Turns a sprite's pixel size, texture rectangle and shape into coloured quads appended to a
 * UIMeshData. The three sprite builders work out corners in unscaled units from the block's
 * lower-left corner; Placer then moves them so that the anchor lies at the origin, and scales and
 * flips them. Texture corners keep their order under a flip, so the swapped positions are what
 * mirrors the picture. No builder clears the output first, so several sprites can be collected in
 * one list.
 */
#include "engine/ui/SpriteGeometry.h"

#include <algorithm>
#include <limits>

namespace eng {

Vector2 AnchorPivot(Anchor a) {
    switch (a) {
        case Anchor::UpperLeft: return {0.0f, 1.0f};
        case Anchor::UpperCenter: return {0.5f, 1.0f};
        case Anchor::UpperRight: return {1.0f, 1.0f};
        case Anchor::MiddleLeft: return {0.0f, 0.5f};
        case Anchor::MiddleCenter: return {0.5f, 0.5f};
        case Anchor::MiddleRight: return {1.0f, 0.5f};
        case Anchor::LowerLeft: return {0.0f, 0.0f};
        case Anchor::LowerCenter: return {0.5f, 0.0f};
        case Anchor::LowerRight: return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

void UIMeshData::Clear() {
    vertices.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
}

void UIMeshData::AddQuad(Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, const Color& color, float z) {
    // Indices start after the vertices already present, so in a list of quads the second one uses
    // 4 to 7.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({p0.x, p0.y, z});
    vertices.push_back({p1.x, p0.y, z});
    vertices.push_back({p1.x, p1.y, z});
    vertices.push_back({p0.x, p1.y, z});
    uvs.push_back({uv0.x, uv0.y});
    uvs.push_back({uv1.x, uv0.y});
    uvs.push_back({uv1.x, uv1.y});
    uvs.push_back({uv0.x, uv1.y});
    for (int i = 0; i < 4; ++i) colors.push_back(color);
    // A flipped quad (p1 left of p0) winds the other way; the interface draws
    // both faces, so the order only has to be consistent within the quad.
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UIMeshData::Bounds(Vector3* min, Vector3* max) const {
    if (vertices.empty()) {
        *min = *max = Vector3(0);
        return;
    }
    Vector3 lo(std::numeric_limits<float>::max());
    Vector3 hi(std::numeric_limits<float>::lowest());
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    *min = lo;
    *max = hi;
}

namespace {

// Local position of a point given in unscaled units from the lower-left corner
// of a block of `size`, with the shape's anchor, scale and flips.
struct Placer {
    Vector2 offset;
    Vector2 factor;
    Placer(const SpriteShape& shape, Vector2 size) {
        offset = -AnchorPivot(shape.anchor) * size;
        // Applied after the offset, so scale and flip act about the anchor. A 40 x 20 sprite
        // anchored UpperLeft at scale 2 has offset (0, -20) and spans (0, -40) to (80, 0); flipX
        // makes that 0 to -80 in x.
        factor = {shape.scale.x * (shape.flipX ? -1.0f : 1.0f), shape.scale.y * (shape.flipY ? -1.0f : 1.0f)};
    }
    Vector2 operator()(Vector2 p) const { return (p + offset) * factor; }
};

}  // namespace

void BuildSprite(UIMeshData& out, const SpriteDefinition& sprite, const SpriteShape& shape) {
    const Vector2 size = sprite.Size();
    const Placer place(shape, size);
    out.AddQuad(place({0, 0}), place(size), sprite.uvMin, sprite.uvMax, shape.color);
}

void BuildSlicedSprite(UIMeshData& out, const SpriteDefinition& sprite, Vector2 atlasSize, const SpriteShape& shape,
                       Vector2 dimensions, Vector4 border, bool borderOnly) {
    const Vector2 dims = glm::max(dimensions, Vector2(0));
    const Placer place(shape, dims);
    float l = std::max(border.x, 0.0f), b = std::max(border.y, 0.0f);
    float r = std::max(border.z, 0.0f), t = std::max(border.w, 0.0f);
    // Texture coordinates of the slice lines come from the borders as drawn in
    // the atlas, before any shrinking.
    const float du = atlasSize.x > 0 ? 1.0f / atlasSize.x : 0.0f;
    const float dv = atlasSize.y > 0 ? 1.0f / atlasSize.y : 0.0f;
    // For a sprite starting at u 0.25 in an atlas 256 wide, a left border of 16 puts the second
    // line at 0.25 + 16 / 256 = 0.3125.
    const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + l * du, sprite.uvMax.x - r * du, sprite.uvMax.x};
    const float vs[4] = {sprite.uvMin.y, sprite.uvMin.y + b * dv, sprite.uvMax.y - t * dv, sprite.uvMax.y};
    // Left 30 and right 10 in a frame 20 wide give k = 0.5, so they become 15 and 5 and the middle
    // column, left with no width, is skipped below.
    if (l + r > dims.x && l + r > 0) {
        const float k = dims.x / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > dims.y && b + t > 0) {
        const float k = dims.y / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {0, l, dims.x - r, dims.x};
    const float ys[4] = {0, b, dims.y - t, dims.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (borderOnly && row == 1 && col == 1) continue;
            // Slices of zero size (no border on that side) add nothing visible.
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            out.AddQuad(place({xs[col], ys[row]}), place({xs[col + 1], ys[row + 1]}), {us[col], vs[row]},
                        {us[col + 1], vs[row + 1]}, shape.color);
        }
    }
}

void BuildClippedSprite(UIMeshData& out, const SpriteDefinition& sprite, const SpriteShape& shape, Rect clip) {
    // Each edge is clamped by itself, so a region hanging outside is cut, not shifted: x -0.25
    // with width 0.5 shows 0 to 0.25.
    const float x0 = Mathf::Clamp01(clip.x), x1 = Mathf::Clamp01(clip.x + clip.width);
    const float y0 = Mathf::Clamp01(clip.y), y1 = Mathf::Clamp01(clip.y + clip.height);
    if (x1 <= x0 || y1 <= y0) return;  // nothing of the sprite is shown
    const Vector2 size = sprite.Size();
    const Placer place(shape, size);
    const Vector2 uvSpan = sprite.uvMax - sprite.uvMin;
    // The same fractions pick position and texture, so the picture is neither moved nor stretched.
    // With x 0.5 and width 0.5, a sprite 100 wide and anchored at its left draws 50 to 100 with
    // the right half of its texture rectangle.
    out.AddQuad(place({x0 * size.x, y0 * size.y}), place({x1 * size.x, y1 * size.y}),
                sprite.uvMin + Vector2(x0, y0) * uvSpan, sprite.uvMin + Vector2(x1, y1) * uvSpan, shape.color);
}

}  // namespace eng
