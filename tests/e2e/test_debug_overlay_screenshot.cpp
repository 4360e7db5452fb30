// What the debug tools look like over the title: the overlay's dark read-out
// panel at the top left, with the drawing aids the colliders of the buttons
// outlined in yellow, and the debug menu over a dimmed title (see
// support/GameScreenshot.h).
#include <gtest/gtest.h>

#include "engine/ui/DebugDraw.h"
#include "game/debug/DebugManager.h"
#include "game/debug/DebugMenu.h"
#include "game/debug/DebugOverlay.h"
#include "support/GameScreenshot.h"

using namespace eng;

namespace {

class DebugOverlayScreenshotTest : public testing_support::GameScreenshotTest {
protected:
    static void SetUpTestSuite() { OpenWindow(270, 480); }
    void TearDown() override {
        DebugDraw::SetEnabled(false);
        game::DebugManager::SetDebug(false);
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

TEST_F(DebugOverlayScreenshotTest, TheDebugMenuOpensOverTheDimmedTitle) {
    game::DebugManager::SetDebug(true);
    BootToTitle();
    const testing_support::Shot title = Render("debug_title.png");
    // The DEBUG button: grey, right of the middle, above the upgrade.
    auto grey = [](const Color& c) { return std::abs(c.r - c.g) < 0.08f && std::abs(c.g - c.b) < 0.08f && c.r > 0.35f; };
    EXPECT_GT(title.Share({665 - 60, 747 - 20, 120, 40}, grey), 0.3f);

    game::DebugMenu::Instance()->ClickOpen();
    Frames(45);
    const testing_support::Shot menu = Render("debug_menu.png");
    // Its rows: the A/B row blue, the delete row red, the level row green.
    auto blue = [](const Color& c) { return c.b > c.r + 0.25f; };
    auto red = [](const Color& c) { return c.r > c.g + 0.3f && c.r > c.b + 0.3f; };
    auto green = [](const Color& c) { return c.g > c.r + 0.2f && c.g > c.b + 0.1f; };
    EXPECT_GT(menu.Share({375 - 200, 667 + 230 - 30, 400, 60}, blue), 0.5f);
    EXPECT_GT(menu.Share({375 - 200, 667 + 120 - 30, 400, 60}, red), 0.5f);
    EXPECT_GT(menu.Share({375 - 200, 667 + 10 - 30, 400, 60}, green), 0.5f);
    // The title beside the panel is dimmed.
    EXPECT_LT(Luma(menu.AtInterface(20, 200)), Luma(title.AtInterface(20, 200)) * 0.7f);
}
