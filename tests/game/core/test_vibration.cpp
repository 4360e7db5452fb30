/*
 * Checks how vibration requests become device pulses, reading the device's own record of pulse
 * count and last length. The gap and that record are static and outlive a test, so the fixture
 * resets them before and after. The tests cover the pulse for a type, the gap that holds requests
 * back, a device without support and the direct bridge calls.
 */
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "game/core/VibrateAndroid.h"
#include "game/core/VibrationManager.h"
#include "support/Headless.h"

using eng::Device;
using game::VibrationManager;
using testing_support::HeadlessTest;

namespace {

class VibrationTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        VibrationManager::interval = 0;
        Device::SetSupportsVibration(true);
        Device::ResetVibrationRecord();
    }
    void TearDown() override {
        VibrationManager::interval = 0;
        Device::SetSupportsVibration(false);
        Device::ResetVibrationRecord();
        HeadlessTest::TearDown();
    }
};

TEST_F(VibrationTest, EachKindGivesItsPulseAndOthersNone) {
    struct Case {
        int type;
        int pulses;
        int ms;
    };
    // Types 0 and 3 both leave a length of 0, so the pulse count alone tells a pulse without a
    // length from no pulse.
    const Case cases[] = {{0, 1, 0}, {1, 1, 20}, {2, 1, 5}, {3, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        Device::ResetVibrationRecord();
        // The row before left a gap of 0.5, which would hold back this row's request, as it does
        // not ignore the gap.
        VibrationManager::interval = 0;
        VibrationManager::Vibration(0.5f, c.type, false);
        EXPECT_EQ(Device::VibrationCount(), c.pulses) << "type " << c.type;
        EXPECT_EQ(Device::LastVibrationMs(), c.ms) << "type " << c.type;
        EXPECT_EQ(VibrationManager::interval, 0.5f) << "type " << c.type;  // the gap is stored either way
    }
}

TEST_F(VibrationTest, TheGapHoldsBackPulsesUnlessIgnored) {
    // A negative gap selects BASE_INTERVAL, which is 0.05.
    VibrationManager::Vibration(-1, 1, true);
    EXPECT_EQ(VibrationManager::interval, VibrationManager::BASE_INTERVAL);
    EXPECT_EQ(Device::VibrationCount(), 1);

    // Nothing runs the gap down, so a request that respects it does nothing.
    VibrationManager::Vibration(0.5f, 1, false);
    EXPECT_EQ(VibrationManager::interval, VibrationManager::BASE_INTERVAL);
    EXPECT_EQ(Device::VibrationCount(), 1);

    // The callers' form ignores it.
    VibrationManager::Vibration(-1, 1, true);
    EXPECT_EQ(Device::VibrationCount(), 2);

    // UpdateInterval runs it down by the scaled frame time.
    Frames(1);
    VibrationManager::UpdateInterval();
    EXPECT_NEAR(VibrationManager::interval, 0.05f - 1.0f / 60, 1e-6f);
    // Three more frames bring the gap to 0.05 - 4/60, about -0.017, so a request that respects it
    // passes again.
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        VibrationManager::UpdateInterval();
    }
    EXPECT_LT(VibrationManager::interval, 0.0f);
    VibrationManager::Vibration(0.5f, 2, false);
    EXPECT_EQ(Device::VibrationCount(), 3);
    EXPECT_EQ(Device::LastVibrationMs(), 5);
}

TEST_F(VibrationTest, ADeviceWithoutAVibratorOnlyStoresTheGap) {
    Device::SetSupportsVibration(false);
    VibrationManager::Vibration(-1, 1, true);
    EXPECT_EQ(VibrationManager::interval, 0.05f);
    EXPECT_EQ(Device::VibrationCount(), 0);
}

TEST_F(VibrationTest, TheBridgeHandsPulsesToTheDevice) {
    game::VibrateAndroid::Vibrate(30L);
    EXPECT_EQ(Device::LastVibrationMs(), 30);
    game::VibrateAndroid::Vibrate();
    EXPECT_EQ(Device::LastVibrationMs(), Device::DEFAULT_VIBRATION_MS);
    EXPECT_EQ(Device::VibrationCount(), 2);
    EXPECT_TRUE(game::VibrateAndroid::isAndroid());
    // This call adds no pulse: the count stays at 2.
    game::VibrationPlugin::PlayVibration(3);
    EXPECT_EQ(Device::VibrationCount(), 2);
}

}  // namespace
