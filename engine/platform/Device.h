// Device services the game asks for: vibration, the system language, web
// pages, local notifications and quitting.
//
// The windowed backend opens the real services at start (OpenHaptics,
// SetSystemServicesEnabled(true)). Headless runs and tests never reach the
// system: they set what the device can do directly, and requests are recorded
// (counts, the last duration, the last address) where tests can read them.
#pragma once

#include <string>
#include <string_view>

namespace eng {

class Device {
public:
    // ------------------------------------------------------------ vibration

    // Whether the device can vibrate (a haptic device that can rumble was found).
    static bool SupportsVibration();
    static void SetSupportsVibration(bool supported);
    // Opens the first haptic device that can rumble (SDL haptics): the device
    // then reports that it can vibrate; without one it reports that it cannot.
    // Answers whether one was found. Windowed backend only.
    static bool OpenHaptics();
    static void CloseHaptics();

    // The length of a pulse asked for without one, in milliseconds.
    static constexpr int DEFAULT_VIBRATION_MS = 500;
    // A pulse of `milliseconds` (0 is a pulse of no length). False, and nothing
    // happens, when the device cannot vibrate or the length is negative.
    static bool Vibrate(int milliseconds);
    // Pulses accepted so far (reaching hardware or not) and the last one's length.
    static int VibrationCount();
    static int LastVibrationMs();
    static void ResetVibrationRecord();

    // -------------------------------------------------------------- language

    // The user's first preferred language as a lower-case ISO 639 code ("en",
    // "ja", ...); "en" when the system names none.
    static std::string SystemLanguage();

    // ------------------------------------------------------------- web pages

    // True for an absolute http or https address with a host and no spaces or
    // control characters.
    static bool IsWebUrl(std::string_view url);
    // Opens a web page in the system browser. Anything that is not an http(s)
    // address is refused and logged. Without system services the address is
    // only recorded. Answers whether the page was opened (or recorded).
    static bool OpenURL(const std::string& url);
    static const std::string& LastOpenedURL();

    // --------------------------------------------------------- notifications

    // Cancels the app's scheduled local notifications and removes the shown
    // ones. Desktops have none: a log line says so.
    static void ClearNotifications();
    static int NotificationClearCount();

    // ------------------------------------------------------------------ quit

    // Ends the application at the end of this frame (Application::Quit).
    static void Quit();

    // Whether requests reach the system (browser, ...). Off by default.
    static void SetSystemServicesEnabled(bool enabled);
    static bool SystemServicesEnabled();
};

}  // namespace eng
