/*
 * Feeds hand-made frame samples into the static Timings collector and checks the text of its
 * report. A guard object resets and enables the collector, a probe names the current screen, and
 * the part of that name before the slash is the group under which its figures are gathered.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Timings.h"

using namespace eng;

namespace {
struct TimingsOn {
    TimingsOn() {
        Timings::Reset();
        Timings::Enable(true);
    }
    ~TimingsOn() { Timings::Reset(); }
};
}  // namespace

TEST(Timings, ReportsDrawCallsPerScreenAndPerGroupOfScreens) {
    TimingsOn on;
    // The probe captures this variable by reference, so assigning it renames the screen for the
    // frames added afterwards.
    const char* screen = "main stage/title";
    Timings::WatchScreen([&] { return screen; });
    // Frames before the first screen takes taps never count.
    Timings::AddFrame({0.1, 1.0, 40, false});
    for (int draws : {12, 14, 16}) Timings::AddFrame({0.1, 1.0, draws, true});
    screen = "shop";
    Timings::AddFrame({0.1, 1.0, 25, true});
    screen = "main stage/play";
    for (int draws : {18, 19}) Timings::AddFrame({0.1, 1.0, draws, true});
    // A frame named by whoever records it keeps its own name.
    FrameSample named{0.1, 1.0, 21, true};
    named.screen = "main stage/result";
    Timings::AddFrame(named);

    const std::string report = Timings::Report();
    // The main stage frames draw 12, 14, 16, 18, 19 and 21, so their median is the mean of 16 and
    // 18; play's 18.5 is printed as 18.
    const char* expected =
        "timings: draw calls per frame: median 18, max 25\n"
        "timings: draw calls on main stage: median 17, max 21 (6 frames)\n"
        "timings:   draw calls on title: median 14, max 16 (3 frames)\n"
        "timings:   draw calls on play: median 18, max 19 (2 frames)\n"
        "timings:   draw calls on result: median 21, max 21 (1 frame)\n"
        "timings: draw calls on shop: median 25, max 25 (1 frame)\n";
    EXPECT_NE(report.find(expected), std::string::npos) << report;
}

TEST(Timings, WithoutAScreenProbeOnlyTheWholeFigureIsReported) {
    TimingsOn on;
    Timings::AddFrame({0.1, 1.0, 9, true});
    const std::string report = Timings::Report();
    EXPECT_NE(report.find("draw calls per frame: median 9, max 9\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("draw calls on"), std::string::npos) << report;
}
