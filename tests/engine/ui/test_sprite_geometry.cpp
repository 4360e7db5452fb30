/*
 * Checks the vertices and texture coordinates that the sprite builders put into a UIMeshData,
 * using plain numbers and no scene. The tests share one sample sprite, describe its placement with
 * a SpriteShape, call a builder and compare the result. Positions are compared either as the
 * sorted distinct coordinates along an axis, which shows where the cuts fall, or as the bounds of
 * the whole mesh, which shows where it sits. Neither depends on the order in which a builder emits
 * its corners.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/SpriteGeometry.h"

using namespace eng;

namespace {

// A 32 x 32 frame at (16, 16) of a 64 x 64 atlas with 8-pixel borders.
SpriteDefinition Frame() {
    SpriteDefinition d;
    d.name = "frame";
    d.x = 16, d.y = 16, d.width = 32, d.height = 32;
    d.border = {8, 8, 8, 8};
    // The fractions follow from the pixels: 16 / 64 = 0.25 and 48 / 64 = 0.75. The frame is
    // centred in the atlas, so counting rows from the top or from the bottom gives the same
    // values.
    d.uvMin = {0.25f, 0.25f};
    d.uvMax = {0.75f, 0.75f};
    return d;
}

// The set sorts the coordinates and drops repeats by exact float equality, so quads that share an
// edge must produce the very same value there or the edge shows up twice. Axis 0 is x or u, axis 1
// is y or v.
std::vector<float> Distinct(const UIMeshData& m, int axis, bool uv = false) {
    std::set<float> s;
    for (size_t i = 0; i < m.vertices.size(); ++i) s.insert(uv ? m.uvs[i][axis] : m.vertices[i][axis]);
    return {s.begin(), s.end()};
}

}  // namespace

TEST(SlicedSprite, BordersKeepTheirPixelSizeWhileTheMiddleStretches) {
    SpriteShape shape;
    shape.anchor = Anchor::LowerLeft;
    UIMeshData m;
    BuildSlicedSprite(m, Frame(), {64, 64}, shape, {200, 100}, {8, 8, 8, 8}, false);
    // Three columns by three rows make nine quads of two triangles each. Neighbours do not share
    // corners: a shared grid would have 16 vertices, not 36.
    EXPECT_EQ(m.vertices.size(), 9u * 4u);
    EXPECT_EQ(m.triangles.size(), 9u * 6u);
    // The cuts fall one border in from each end: 8 and 200 - 8 = 192 across, 8 and 100 - 8 = 92
    // upward.
    EXPECT_EQ(Distinct(m, 0), (std::vector<float>{0, 8, 192, 200}));
    EXPECT_EQ(Distinct(m, 1), (std::vector<float>{0, 8, 92, 100}));
    // The slice lines sit on the border pixels of the atlas picture: 8 / 64 in.
    EXPECT_EQ(Distinct(m, 0, true), (std::vector<float>{0.25f, 0.375f, 0.625f, 0.75f}));

    // Twice the scale doubles the borders along with everything else.
    shape.scale = {2, 2, 1};
    UIMeshData scaled;
    BuildSlicedSprite(scaled, Frame(), {64, 64}, shape, {200, 100}, {8, 8, 8, 8}, false);
    EXPECT_EQ(Distinct(scaled, 0), (std::vector<float>{0, 16, 384, 400}));

    // Border only leaves the middle out.
    UIMeshData frameOnly;
    BuildSlicedSprite(frameOnly, Frame(), {64, 64}, SpriteShape{}, {200, 100}, {8, 8, 8, 8}, true);
    EXPECT_EQ(frameOnly.vertices.size(), 8u * 4u);
}

TEST(SlicedSprite, BordersWiderThanTheFrameShrinkInProportion) {
    SpriteShape shape;
    shape.anchor = Anchor::LowerLeft;
    UIMeshData m;
    // Left 8 + right 24 in a frame 16 wide: both shrink by half and meet.
    BuildSlicedSprite(m, Frame(), {64, 64}, shape, {16, 40}, {8, 8, 24, 8}, false);
    for (const Vector3& v : m.vertices) {
        EXPECT_GE(v.x, 0.0f);
        EXPECT_LE(v.x, 16.0f);
    }
    const auto xs = Distinct(m, 0);
    // The borders need 32 and have 16, so the factor is 0.5: left becomes 4, right becomes 12, and
    // both cuts land on x = 4, which the set keeps once.
    EXPECT_EQ(xs, (std::vector<float>{0, 4, 16}));  // the middle column has no width left
}

TEST(SlicedSprite, AnchorMovesTheFrameAroundTheOrigin) {
    SpriteShape shape;  // middle centre
    UIMeshData m;
    BuildSlicedSprite(m, Frame(), {64, 64}, shape, {200, 100}, {8, 8, 8, 8}, false);
    Vector3 lo, hi;
    m.Bounds(&lo, &hi);
    EXPECT_EQ(lo, Vector3(-100, -50, 0));
    EXPECT_EQ(hi, Vector3(100, 50, 0));
}

TEST(ClippedSprite, ShowsOnlyTheRegionWhereItSitsInTheWholePicture) {
    SpriteShape shape;
    shape.anchor = Anchor::LowerLeft;
    UIMeshData m;
    // The region is x, y, width and height in fractions of the picture, so it spans 0.25 to 0.75
    // across, or pixels 8 to 24 of 32. The texture range narrows to match: 0.25 + 0.25 * 0.5 =
    // 0.375 to 0.25 + 0.75 * 0.5 = 0.625.
    BuildClippedSprite(m, Frame(), shape, Rect(0.25f, 0, 0.5f, 1));
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(Distinct(m, 0), (std::vector<float>{8, 24}));
    EXPECT_EQ(Distinct(m, 1), (std::vector<float>{0, 32}));
    EXPECT_EQ(Distinct(m, 0, true), (std::vector<float>{0.375f, 0.625f}));
    EXPECT_EQ(Distinct(m, 1, true), (std::vector<float>{0.25f, 0.75f}));

    // A region reaching past the picture is cut at its edge; an empty one draws nothing.
    UIMeshData past;
    // Across, 0.5 to 2.5 is cut to 0.5 to 1, pixels 16 to 32; upward, -1 to 2 is cut to 0 to 1,
    // the full height.
    BuildClippedSprite(past, Frame(), shape, Rect(0.5f, -1, 2, 3));
    EXPECT_EQ(Distinct(past, 0), (std::vector<float>{16, 32}));
    EXPECT_EQ(Distinct(past, 1), (std::vector<float>{0, 32}));
    UIMeshData none;
    BuildClippedSprite(none, Frame(), shape, Rect(0.5f, 0, 0, 1));
    EXPECT_TRUE(none.Empty());
}

TEST(Sprite, AnchorScaleAndFlipPlaceTheQuad) {
    struct Case {
        Anchor anchor;
        Vector3 scale;
        bool flipX, flipY;
        Vector3 lo, hi;
    };
    // A MiddleLeft quad scaled by (2, 0.5) is 64 x 16, so it runs from 0 to 64 across and from -8
    // to 8 upward. Flips mirror about the origin, not about the quad's own centre: a LowerLeft
    // quad flipped in x covers -32 to 0.
    const Case cases[] = {
        {Anchor::LowerLeft, {1, 1, 1}, false, false, {0, 0, 0}, {32, 32, 0}},
        {Anchor::MiddleCenter, {1, 1, 1}, false, false, {-16, -16, 0}, {16, 16, 0}},
        {Anchor::UpperRight, {1, 1, 1}, false, false, {-32, -32, 0}, {0, 0, 0}},
        {Anchor::MiddleLeft, {2, 0.5f, 1}, false, false, {0, -8, 0}, {64, 8, 0}},
        {Anchor::LowerLeft, {1, 1, 1}, true, false, {-32, 0, 0}, {0, 32, 0}},
        {Anchor::LowerLeft, {1, 1, 1}, false, true, {0, -32, 0}, {32, 0, 0}},
    };
    for (const Case& c : cases) {
        SpriteShape shape;
        shape.anchor = c.anchor;
        shape.scale = c.scale;
        shape.flipX = c.flipX;
        shape.flipY = c.flipY;
        UIMeshData m;
        BuildSprite(m, Frame(), shape);
        Vector3 lo, hi;
        m.Bounds(&lo, &hi);
        EXPECT_EQ(lo, c.lo) << static_cast<int>(c.anchor);
        EXPECT_EQ(hi, c.hi) << static_cast<int>(c.anchor);
    }
    // A flipped quad shows the picture mirrored: its left corner samples the right edge.
    SpriteShape flipped;
    flipped.anchor = Anchor::LowerLeft;
    flipped.flipX = true;
    UIMeshData m;
    BuildSprite(m, Frame(), flipped);
    // Two corners share the smallest x and the search returns the first; both carry the same u, so
    // either will do. Unflipped, it would be 0.25.
    const auto leftmost = std::min_element(m.vertices.begin(), m.vertices.end(),
                                           [](const Vector3& a, const Vector3& b) { return a.x < b.x; });
    EXPECT_FLOAT_EQ(m.uvs[static_cast<size_t>(leftmost - m.vertices.begin())].x, 0.75f);
}
