// What a player sees with the option dialog open over the title, rendered on a
// hidden window of SDL's offscreen driver and checked on a few regions. Set
// CRUSHLINE_SHOT_DIR to keep the picture for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/GameContent.h"
#include "engine/app/WindowBackend.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/OptionDialog.h"
#include "game/flow/SceneManager.h"
#include "game/stage/MainScene.h"
#include "support/Headless.h"
#include "support/OffscreenWindow.h"

using namespace eng;

namespace {

class ShellScreenshotTest : public testing_support::HeadlessTest {
protected:
    static void SetUpTestSuite() {
#if defined(__SANITIZE_ADDRESS__)
        return;
#endif
        window_ = testing_support::OpenOffscreenWindow(270, 480, &error_);
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // With the whole game and a GL context in one process, LeakSanitizer's
        // exit check trips over the driver's thread-local storage now and then.
        // The normal build runs this check; the engine's own GL tests run here.
        GTEST_SKIP() << "the whole game on GL is checked in the normal build";
#endif
        if (!window_) GTEST_SKIP() << "no GL context can be made here: " << error_;
        HeadlessTest::SetUp();
        Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
    }
    void TearDown() override {
        if (!window_) return;
        HeadlessTest::TearDown();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    // Rows bottom first, as GL reads them.
    struct Shot {
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        Color At(int x, int y) const {
            const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            return Color::Bytes(p[0], p[1], p[2], p[3]);
        }
        // An interface point (750 x 1334 reference) on this screen.
        Color AtInterface(float x, float y) const {
            return At(static_cast<int>(x * w / 750.0f), static_cast<int>(y * h / 1334.0f));
        }
        // The share of pixels in an interface rectangle that pass a test.
        template <class F>
        float Share(Rect r, F pass) const {
            int yes = 0, n = 0;
            for (float y = r.y; y < r.yMax(); y += 4)
                for (float x = r.x; x < r.xMax(); x += 4, ++n) yes += pass(AtInterface(x, y)) ? 1 : 0;
            return n ? static_cast<float>(yes) / n : 0;
        }
    };
    Shot Render(const char* keepAs) {
        window_->renderer().Render();
        Shot s;
        s.px = window_->ReadPixels(s.w, s.h);
        if (const char* dir = std::getenv("CRUSHLINE_SHOT_DIR"); dir && *dir) {
            WritePng(std::filesystem::path(dir) / keepAs, s.w, s.h, s.px.data());
        }
        return s;
    }

    static WindowBackend* window_;
    static std::string error_;
};

WindowBackend* ShellScreenshotTest::window_ = nullptr;
std::string ShellScreenshotTest::error_;

float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace

TEST_F(ShellScreenshotTest, TitleWithTheOptionDialogOpen) {
    content::RegisterGameContent();
    ASSERT_TRUE(app->Boot(content::kBootScene));
    ASSERT_TRUE(app->RunUntil(
        [] {
            auto* main = FindObjectOfType<game::MainScene>();
            auto* sm = FindObjectOfType<game::SceneManager>();
            return main && main->initCount > 0 && sm && !sm->GetFadeFlg();
        },
        300));
    Frames(2);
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
