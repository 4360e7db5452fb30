// The game binary's windowed side, from the outside: --screenshot renders the
// showcase offscreen (no display needed) and writes a PNG; the window flags
// are checked; without a display the game says what to do instead.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "content/showcase/Showcase.h"
#include "engine/render/Texture.h"
#include "support/Headless.h"
#include "support/RunGame.h"

using testing_support::TempDir;

namespace {

using testing_support::GameRun;

// Runs the game with `env` in front of it (e.g. "SDL_VIDEODRIVER=offscreen").
GameRun Crushline(const TempDir& dir, const std::string& env, const std::string& args) {
    return testing_support::RunGame(dir.path(), env, args, dir.path() / "stderr.txt");
}

const char* kOffscreen = "SDL_VIDEODRIVER=offscreen";

}  // namespace

TEST(Screenshot, ShowcaseIsWrittenWithTheBeltInTheLowerMiddle) {
    TempDir dir;
    const auto png = dir.path() / "showcase.png";
    const GameRun r = Crushline(dir, kOffscreen, "--scene Scene_Showcase --screenshot '" + png.string() + "' --frames 20");
    // Skips only a failed run whose error output mentions GL; a failure for another reason still
    // reaches the assert below.
    if (r.code != 0 && r.err.find("GL") != std::string::npos) GTEST_SKIP() << "no GL context here: " << r.err;
    ASSERT_EQ(r.code, 0) << r.err;
    auto shot = eng::Texture2D::Load(png);
    // Must be fatal, as the checks below dereference the image.
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 450);  // the default portrait window
    EXPECT_EQ(shot->height(), 800);

    const eng::Color belt = content::kShowcaseBeltColor;
    // Dividing each channel by the sum compares hue apart from brightness, so a belt pixel
    // rendered at half the light still matches.
    const float bs = belt.r + belt.g + belt.b;
    int beltLike = 0, total = 0;
    // Samples every second pixel of rows 120 to 238 and columns 189 to 259: 60 x 36 = 2160
    // samples.
    for (int y = 800 * 15 / 100; y < 800 * 30 / 100; y += 2) {
        for (int x = 450 * 42 / 100; x < 450 * 58 / 100; x += 2, ++total) {
            const eng::Color c = shot->GetPixel(x, y);
            const float s = c.r + c.g + c.b;
            // The floor on the sum keeps near-black pixels out of the division. Green needs no
            // test, since the three shares add up to 1.
            if (s > 0.05f && std::fabs(c.r / s - belt.r / bs) < 0.03f && std::fabs(c.b / s - belt.b / bs) < 0.03f)
                ++beltLike;
        }
    }
    // With 2160 samples, more than 864 must match.
    EXPECT_GT(beltLike, total * 4 / 10) << beltLike << " of " << total;
}

TEST(Screenshot, WindowFlagSetsTheSizeAndBadValuesAreRefused) {
    TempDir dir;
    const auto png = dir.path() / "small.png";
    // Differs from the default 450x800 in both directions, so a flag that is ignored cannot pass.
    const GameRun ok = Crushline(dir, kOffscreen, "--window 300x520 --screenshot '" + png.string() + "' --frames 2");
    if (ok.code != 0 && ok.err.find("GL") != std::string::npos) GTEST_SKIP() << "no GL context here: " << ok.err;
    ASSERT_EQ(ok.code, 0) << ok.err;
    auto shot = eng::Texture2D::Load(png);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 300);
    EXPECT_EQ(shot->height(), 520);

    // The last two are refused for their combination with --headless, not for a malformed size.
    for (const char* bad : {"--window 450", "--window 10x10", "--window 450x800x2", "--window axb", "--window 450x-8",
                            "--headless --window 450x800", "--headless --screenshot x.png"}) {
        // Keeps the offscreen driver, so a missing display cannot be what makes these runs fail.
        const GameRun r = Crushline(dir, kOffscreen, bad);
        EXPECT_NE(r.code, 0) << bad;
        EXPECT_NE(r.err.find("--"), std::string::npos) << bad << ": " << r.err;
    }
}

TEST(Screenshot, WithoutADisplayTheGameSuggestsHeadless) {
    TempDir dir;
    // Each -u removes a variable, including a video driver inherited from the shell running the
    // tests.
    const GameRun r = Crushline(dir, "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 1");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--screenshot"), std::string::npos) << r.err;
}
