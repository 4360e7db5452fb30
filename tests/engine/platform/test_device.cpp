/*
 * Checks the device layer through its static calls: vibration, preferred language, web addresses,
 * notifications and quitting. Because that state is static, it outlives a single test. The fixture
 * therefore resets vibration around each test, the language test puts the environment back, and
 * the notification test compares counts instead of expecting a fixed total.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/Device.h"
#include "support/Headless.h"

using eng::Device;
using testing_support::HeadlessTest;

namespace {

class DeviceTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Device::SetSupportsVibration(false);
        Device::ResetVibrationRecord();
    }
    // Resets the vibration state before the base teardown, the reverse of the order in SetUp.
    void TearDown() override {
        Device::SetSupportsVibration(false);
        Device::ResetVibrationRecord();
        HeadlessTest::TearDown();
    }
};

TEST_F(DeviceTest, VibrationIsRecordedOnlyWhenTheDeviceCanVibrate) {
    EXPECT_FALSE(Device::Vibrate(20));
    EXPECT_EQ(Device::VibrationCount(), 0);

    Device::SetSupportsVibration(true);
    EXPECT_TRUE(Device::Vibrate(20));
    EXPECT_TRUE(Device::Vibrate(0));  // a pulse of no length still counts as asked for
    EXPECT_EQ(Device::VibrationCount(), 2);
    EXPECT_EQ(Device::LastVibrationMs(), 0);
    // A negative length is refused even on a device that can vibrate, so the count stays at 2.
    EXPECT_FALSE(Device::Vibrate(-5));
    EXPECT_EQ(Device::VibrationCount(), 2);
}

TEST_F(DeviceTest, OpeningHapticsDecidesWhetherTheDeviceCanVibrate) {
    // Whatever this machine has, the answer and the device's report agree, and
    // closing leaves a device that cannot vibrate.
    Device::SetSupportsVibration(true);
    // The flag was set to true first, so an open that finds nothing must clear it to agree with
    // its own answer.
    const bool found = Device::OpenHaptics();
    EXPECT_EQ(Device::SupportsVibration(), found);
    EXPECT_EQ(Device::OpenHaptics(), found);  // a second open changes nothing
    Device::CloseHaptics();
    EXPECT_FALSE(Device::SupportsVibration());
}

TEST_F(DeviceTest, SystemLanguageIsTheFirstPreferredLanguageOrEnglish) {
    struct Case {
        const char* locales;
        const char* code;
    };
    // The first entry wins, region and encoding are dropped, and case is lowered: "fr-CA,en_US"
    // gives "fr". "C" and an empty list fall back to "en".
    const Case cases[] = {{"ja_JP", "ja"}, {"ja_JP.UTF-8", "ja"}, {"fr-CA,en_US", "fr"}, {"DE", "de"}, {"C", "en"}, {"", "en"}};
    const char* saved = std::getenv("SDL_PREFERRED_LOCALES");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string keep = saved ? saved : "";
    for (const Case& c : cases) {
        setenv("SDL_PREFERRED_LOCALES", c.locales, 1);
        EXPECT_EQ(Device::SystemLanguage(), c.code) << "locales '" << c.locales << "'";
    }
    // A variable that was absent is removed again, since setting it to "" would leave it present
    // but empty.
    if (saved)
        setenv("SDL_PREFERRED_LOCALES", keep.c_str(), 1);
    else
        unsetenv("SDL_PREFERRED_LOCALES");
}

TEST_F(DeviceTest, OnlyWebPagesAreOpened) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true}, {"HTTP://example.com", true}, {"http://a", true},
        {"javascript:alert(1)", false},       {"file:///etc/passwd", false}, {"ftp://example.com", false},
        {"https://", false},                  {"https:///path", false},      {" https://example.com", false},
        {"https://exa mple.com", false},      {"https://example.com\n", false}, {"", false},
        {"example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Device::IsWebUrl(c.url), c.web) << "'" << c.url << "'";

    ASSERT_FALSE(Device::SystemServicesEnabled());  // tests never start a browser
    EXPECT_TRUE(Device::OpenURL("https://example.com/privacy"));
    EXPECT_EQ(Device::LastOpenedURL(), "https://example.com/privacy");
    // A refused address returns false and leaves the last opened one unchanged.
    EXPECT_FALSE(Device::OpenURL("file:///etc/passwd"));
    EXPECT_EQ(Device::LastOpenedURL(), "https://example.com/privacy");
}

TEST_F(DeviceTest, NotificationsAndQuitGoThroughTheApplication) {
    const int before = Device::NotificationClearCount();
    Device::ClearNotifications();
    EXPECT_EQ(Device::NotificationClearCount(), before + 1);

    EXPECT_FALSE(app->QuitRequested());
    Device::Quit();
    EXPECT_TRUE(app->QuitRequested());
}

}  // namespace
