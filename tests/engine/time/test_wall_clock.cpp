// The calendar clock: pinned, it runs with the world's unscaled time, jumps when
// told, and gives local dates in the pinned zone whatever the machine's zone is.
#include <gtest/gtest.h>

#include "engine/time/WallClock.h"
#include "support/Headless.h"

class WallClockTest : public testing_support::HeadlessTest {
protected:
    void TearDown() override {
        eng::WallClock::Unpin();
        HeadlessTest::TearDown();
    }
};

TEST_F(WallClockTest, APinnedClockRunsWithTheFramesAndJumpsWhenTold) {
    // 2026-01-01 23:59:58 UTC, in a zone two hours east.
    eng::WallClock::Pin(1767311998, 7200);
    EXPECT_EQ(eng::WallClock::Now(), 1767311998);
    EXPECT_EQ(eng::WallClock::UtcOffset(), 7200);
    Frames(119);  // 1.98 s
    EXPECT_EQ(eng::WallClock::Now(), 1767311999);
    Frames(1);
    EXPECT_EQ(eng::WallClock::Now(), 1767312000);
    const std::tm local = eng::WallClock::Local();
    EXPECT_EQ(local.tm_year + 1900, 2026);
    EXPECT_EQ(local.tm_mon + 1, 1);
    EXPECT_EQ(local.tm_mday, 2);
    EXPECT_EQ(local.tm_hour, 2);

    // Back from an hour in the background.
    eng::WallClock::Jump(1767315600);
    Frames(30);
    EXPECT_EQ(eng::WallClock::Now(), 1767315600);
    eng::WallClock::Unpin();
    EXPECT_NEAR(static_cast<double>(eng::WallClock::Now()), static_cast<double>(eng::WallClock::SystemNow()), 1.0);
}
