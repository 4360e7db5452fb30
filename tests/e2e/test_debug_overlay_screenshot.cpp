// What the debug overlay looks like over the title: a dark read-out panel at the
// top left, and with the drawing aids the colliders of the buttons outlined in
// yellow (see support/GameScreenshot.h).
#include <gtest/gtest.h>

#include "engine/ui/DebugDraw.h"
#include "game/debug/DebugOverlay.h"
#include "support/GameScreenshot.h"

using namespace eng;

namespace {

class DebugOverlayScreenshotTest : public testing_support::GameScreenshotTest {
protected:
    static void SetUpTestSuite() { OpenWindow(270, 480); }
    void TearDown() override {
        DebugDraw::SetEnabled(false);
        GameScreenshotTest::TearDown();
    }
};

float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace

TEST_F(DebugOverlayScreenshotTest, TheReadOutDarkensTheTopLeftAndTheAidsOutlineTheButtons) {
    game::DebugOverlay* overlay = game::DebugOverlay::Install(world());
    DebugDraw::SetEnabled(true);
    BootToTitle();
    const testing_support::Shot plain = Render("debug_plain.png");

    overlay->SetShown(true);
    overlay->SetDrawingAids(game::DebugOverlay::Aids::Colliders);
    Frames(2);
    const testing_support::Shot shown = Render("debug_overlay.png");

    // The panel: the sky and logo at the top left turn dark, bright text on it.
    auto dark = [](const Color& c) { return Luma(c) < 0.2f; };
    const Rect panel{30, 1334 - 150, 300, 120};
    EXPECT_LT(plain.Share(panel, dark), 0.1f);
    EXPECT_GT(shown.Share(panel, dark), 0.6f);
    auto bright = [](const Color& c) { return Luma(c) > 0.7f; };
    EXPECT_GT(shown.Share(panel, bright), 0.01f) << "the figures are written on it";

    // The aids: yellow outlines of the trigger colliders (the buttons) appear.
    auto yellow = [](const Color& c) { return c.r > 0.8f && c.g > 0.65f && c.b < 0.35f; };
    const Rect lower{0, 0, 750, 600};
    EXPECT_GT(shown.Share(lower, yellow), plain.Share(lower, yellow) + 0.004f);
}
