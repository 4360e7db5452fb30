// The interface on every screen shape, from 4:3 to 9:21 and the 1080 x 1350 video
// format: the layout stays centred, the top controls hug the top edge and the
// bottom controls the bottom edge, and a dimmed backdrop covers the whole window.
//
// Where a piece should be is worked out here from the shape alone: the reference
// area (750 x 1334) is scaled to fit the window whole and centred in it, what
// keeps to an edge keeps its reference distance from that edge.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/World.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TitleScene.h"
#include "support/GameScreenshot.h"

using namespace eng;
using testing_support::Shot;

namespace {

struct Shape {
    int w, h;
};

class ScreenShapeScreenshot : public testing_support::GameScreenshotTest,
                              public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        OpenWindow(GetParam().w, GetParam().h);
        GameScreenshotTest::SetUp();
    }

    float Scale() const { return std::min(GetParam().w / 750.0f, GetParam().h / 1334.0f); }
    // Pixel rectangle of a reference-unit box centred `dx` right of the middle, at
    // `fromEdge` units from the top (top) or the bottom (!top) edge.
    Rect AtEdge(float dx, float fromEdge, bool top, float halfW, float halfH) const {
        const float s = Scale();
        const float cx = GetParam().w * 0.5f + dx * s;
        const float cy = top ? GetParam().h - fromEdge * s : fromEdge * s;
        return {cx - halfW * s, cy - halfH * s, 2 * halfW * s, 2 * halfH * s};
    }
    // The same for a box placed from the middle of the window.
    Rect Centred(float dx, float dy, float halfW, float halfH) const {
        const float s = Scale();
        return {GetParam().w * 0.5f + (dx - halfW) * s, GetParam().h * 0.5f + (dy - halfH) * s, 2 * halfW * s,
                2 * halfH * s};
    }
};

bool Green(const Color& c) { return c.g > c.r + 0.15f && c.g > c.b + 0.1f; }
bool Blue(const Color& c) { return c.b > c.r + 0.3f && c.b > 0.6f; }
bool Gold(const Color& c) { return c.r > 0.8f && c.g > 0.5f && c.b < 0.45f; }
float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace

TEST_P(ScreenShapeScreenshot, TheInterfaceIsCentredHugsItsEdgesAndTheDimCoversTheWindow) {
    BootToTitle();
    const Shape shape = GetParam();
    const std::string name = std::to_string(shape.w) + "x" + std::to_string(shape.h);
    const Shot title = Render(("shape_" + name + ".png").c_str());

    // Top edge: the options button (reference centre 300 right of the middle, 63
    // below the top) is blue there.
    EXPECT_GT(title.SharePx(AtEdge(300, 63, true, 36, 36), Blue), 0.25f) << "the options button left the top edge";
    // Bottom edge: the title's PLAY (197 above the bottom) is green there.
    EXPECT_GT(title.SharePx(AtEdge(0, 197, false, 110, 30), Green), 0.2f) << "PLAY left the bottom edge";
    // The middle: the logo (330 above the centre) is gold there, as wide on each side.
    EXPECT_GT(title.SharePx(Centred(-150, 330, 40, 20), Gold), 0.12f) << "the logo is not centred";
    EXPECT_GT(title.SharePx(Centred(130, 330, 40, 20), Gold), 0.12f) << "the logo is not centred";

    // The options dialog dims the whole window, the strips at its sides and
    // corners too.
    game::CommonUIManager::Instance()->ClickOptionButton();
    Frames(45);
    const Shot dimmed = Render(("shape_" + name + "_options.png").c_str());
    const int w = shape.w, h = shape.h;
    for (auto [x, y] : {std::pair{2, h / 2}, {w - 3, h / 2}, {2, 2}, {w - 3, h - 3}, {w / 2, 2}}) {
        const float before = Luma(title.At(x, y)), after = Luma(dimmed.At(x, y));
        EXPECT_LT(after, before * 0.65f + 0.02f) << "not dimmed at pixel " << x << "," << y;
    }
}

TEST_P(ScreenShapeScreenshot, TheSkinShopKeepsItsControlsToTheBottomAndItsListCentred) {
    BootToTitle();
    const std::string name = std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h);
    game::GameManager::Instance()->SetState(game::GameManager::SKIN_SELECT);
    Frames(10);
    const Shot shop = Render(("shape_" + name + "_shop.png").c_str());
    // The return control (282 left of the middle, 178 above the bottom) is blue
    // there; the price badges of the list's second column (91 left of the middle)
    // and of its fourth (255 right of it) are gold, as far from the middle.
    EXPECT_GT(shop.SharePx(AtEdge(-282, 178, false, 30, 30), Blue), 0.25f) << "the return control left the bottom edge";
    EXPECT_GT(shop.SharePx(Centred(-91, -181, 36, 10), Gold), 0.5f) << "the list is not centred";
    EXPECT_GT(shop.SharePx(Centred(255, -354, 36, 10), Gold), 0.5f) << "the list is not centred";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeScreenshot,
                         ::testing::Values(Shape{450, 800}, Shape{600, 800}, Shape{450, 975}, Shape{1080, 1350}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });
