// What a player sees with the option dialog open over the title, checked on a
// few regions (see support/GameScreenshot.h).
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/OptionDialog.h"
#include "support/GameScreenshot.h"

using namespace eng;

namespace {

class ShellScreenshotTest : public testing_support::GameScreenshotTest {
protected:
    static void SetUpTestSuite() { OpenWindow(270, 480); }
};

using testing_support::Shot;

float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace

TEST_F(ShellScreenshotTest, TitleWithTheOptionDialogOpen) {
    BootToTitle();
    const Shot title = Render("title.png");

    game::CommonUIManager::Instance()->ClickOptionButton();
    Frames(45);
    const Shot dialog = Render("title_options.png");

    // The sky at the left edge, beside the belt: dimmed by half.
    const Color skyBefore = title.AtInterface(20, 700);
    const Color skyAfter = dialog.AtInterface(20, 700);
    EXPECT_GT(Luma(skyBefore), 0.6f);
    EXPECT_NEAR(Luma(skyAfter), Luma(skyBefore) * 0.5f, 0.08f);
    // The panel is light in its middle, well above the dimmed backdrop.
    EXPECT_GT(Luma(dialog.AtInterface(375, 600)), 0.8f);
    // The effect and music switches show "on": green fills much of them.
    auto green = [](const Color& c) { return c.g > c.r + 0.15f && c.g > c.b + 0.1f; };
    for (float y : {827.0f, 707.0f})
        EXPECT_GT(dialog.Share({375 + 170 - 90, y - 42, 180, 84}, green), 0.3f) << "switch at " << y;
    EXPECT_LT(title.Share({375 + 170 - 90, 827 - 42, 180, 84}, green), 0.05f);
    // The close button is red.
    auto red = [](const Color& c) { return c.r > c.g + 0.25f; };
    EXPECT_GT(dialog.Share({375 + 270 - 45, 667 + 350 - 45, 90, 90}, red), 0.3f);
}
