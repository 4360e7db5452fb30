// Two small platform pieces of the scenery work: the capture request of the
// debug screenshot key, and the random stream that only dresses the scene.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/ScreenCapture.h"
#include "engine/core/Random.h"

using namespace eng;

TEST(ScreenCaptureTest, OnlyPlainPngNamesAreTakenAndARequestIsHandedOverOnce) {
    // The extension matches in either case but needs a name before it, so ".png" alone fails.
    // Names with a slash, a parent step or a drive colon are refused.
    const struct {
        const char* name;
        bool ok;
    } kNames[] = {
        {"ScreenShot.png", true}, {"shot.PNG", true},       {"", false},          {".png", false},
        {"../ScreenShot.png", false}, {"dir/shot.png", false}, {"C:shot.png", false}, {"shot.jpg", false},
        {"shot", false},
    };
    for (const auto& n : kNames) EXPECT_EQ(ScreenCapture::ValidFileName(n.name), n.ok) << n.name;

    // A refused name must not leave a request behind, which the next line confirms.
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot("../up.png"));
    EXPECT_FALSE(ScreenCapture::TakeRequest());
    // A super size of 0 is accepted and handed over as 1.
    EXPECT_TRUE(ScreenCapture::CaptureScreenshot("ScreenShot.png", 0));
    const auto r = ScreenCapture::TakeRequest();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->fileName, "ScreenShot.png");
    EXPECT_EQ(r->superSize, 1);
    EXPECT_FALSE(ScreenCapture::TakeRequest());
}

TEST(SceneryRandomTest, SceneryDrawsLeaveTheGameStreamAloneAndReplayWithTheSeed) {
    auto gameDraws = [](bool withScenery) {
        Random::Seed(7);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) {
            // Two scenery draws, one float and one int, go before each game draw. If both drew
            // from one generator, the twenty game values would shift and the lists differ.
            if (withScenery) SceneryRandom::Range(0.0f, 1.0f), SceneryRandom::Range(0, 3);
            out.push_back(Random::Range(0, 1000));
        }
        return out;
    };
    EXPECT_EQ(gameDraws(false), gameDraws(true));

    // Seeds through Random alone, so equal lists show that this call restarts the scenery stream
    // too.
    auto sceneryDraws = [] {
        Random::Seed(7);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(SceneryRandom::Range(0, 1000));
        return out;
    };
    const std::vector<int> a = sceneryDraws();
    EXPECT_EQ(a, sceneryDraws());
    // Same seed and range as the scenery draws, so a difference can come just from the streams
    // being separate.
    Random::Seed(7);
    std::vector<int> game;
    for (int i = 0; i < 20; ++i) game.push_back(Random::Range(0, 1000));
    EXPECT_NE(a, game) << "the two streams do not walk in step";
    // Leaves the generator at a fixed seed instead of twenty draws past seed 7.
    Random::Seed(1);
}
