/*
 * Keeps the device's state in file-level variables and passes requests to SDL, or only records
 * them when the real services are off. Vibration hangs on one flag, set by OpenHaptics after its
 * search for a device or directly by SetSupportsVibration, so a pulse can be accepted and counted
 * with no hardware open. Web addresses pass one check before they are recorded, and go on to the
 * browser only while system services are enabled. The state is shared by the whole process without
 * locks, so calls must come from one thread.
 */
#include "engine/platform/Device.h"

#include <SDL.h>

#include <cctype>

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

bool gSupportsVibration = false;
SDL_Haptic* gHaptic = nullptr;
// True while a reference on SDL's haptic subsystem is held here. SDL counts these, so each quit
// must match one successful init.
bool gHapticSubsystem = false;
int gVibrations = 0;
int gLastVibrationMs = 0;
bool gSystemServices = false;
std::string gLastUrl;
int gNotificationClears = 0;

bool IsLetters(std::string_view s) {
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- vibration

bool Device::SupportsVibration() { return gSupportsVibration; }
void Device::SetSupportsVibration(bool supported) { gSupportsVibration = supported; }

bool Device::OpenHaptics() {
    if (gHaptic) return true;
    if (!gHapticSubsystem) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
            Log::Warning(std::string("haptics are not available: ") + SDL_GetError());
            gSupportsVibration = false;
            return false;
        }
        gHapticSubsystem = true;
    }
    const int n = SDL_NumHaptics();
    for (int i = 0; i < n && !gHaptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        // Rumble has to be initialised before a pulse can play. A device that fails either test is
        // closed at once, so at most one handle stays open.
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            gHaptic = h;
        else
            SDL_HapticClose(h);
    }
    gSupportsVibration = gHaptic != nullptr;
    // Giving the subsystem back lets a later call start afresh and look through the devices again.
    if (!gHaptic) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        gHapticSubsystem = false;
    }
    return gSupportsVibration;
}

void Device::CloseHaptics() {
    // The device is closed before the subsystem it belongs to is shut down.
    if (gHaptic) {
        SDL_HapticClose(gHaptic);
        gHaptic = nullptr;
    }
    if (gHapticSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        gHapticSubsystem = false;
    }
    gSupportsVibration = false;
}

bool Device::Vibrate(int milliseconds) {
    if (!gSupportsVibration) return false;
    if (milliseconds < 0) {
        Log::Error("Device::Vibrate: a pulse cannot have a negative length");
        return false;
    }
    // Counted before playing: a pulse that the hardware then fails to play still counts, and the
    // call still answers true.
    gVibrations++;
    gLastVibrationMs = milliseconds;
    if (gHaptic && milliseconds > 0 && SDL_HapticRumblePlay(gHaptic, 1.0f, static_cast<Uint32>(milliseconds)) != 0)
        Log::Warning(std::string("the vibration could not be played: ") + SDL_GetError());
    return true;
}

int Device::VibrationCount() { return gVibrations; }
int Device::LastVibrationMs() { return gLastVibrationMs; }
void Device::ResetVibrationRecord() {
    gVibrations = 0;
    gLastVibrationMs = 0;
}

// ----------------------------------------------------------------- language

std::string Device::SystemLanguage() {
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The list ends at an entry with a null language. Entries that do not give two or three
        // letters are passed over: "C" then "pt_BR" gives "pt".
        for (const SDL_Locale* l = locales; l->language && code.empty(); ++l) {
            // Systems write "fr-CA" as well as "fr_CA" (and "ja_JP.UTF-8"): the language is the first part.
            std::string_view lang(l->language);
            lang = lang.substr(0, lang.find_first_of("-_.@"));
            if ((lang.size() == 2 || lang.size() == 3) && IsLetters(lang))
                for (char c : lang) code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        SDL_free(locales);
    }
    return code.empty() ? "en" : code;
}

// ---------------------------------------------------------------- web pages

bool Device::IsWebUrl(std::string_view url) {
    size_t rest;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;  // no host
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes above 0x7F pass, so unescaped UTF-8 in an address is accepted.
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool Device::OpenURL(const std::string& url) {
    if (!IsWebUrl(url)) {
        // Only web pages leave the game: a file, a script or another scheme could
        // make the system do something else entirely.
        Log::Warning("OpenURL refused an address that is not an http(s) web page: " + url.substr(0, 200));
        return false;
    }
    // Recorded before the browser is tried, so an address that fails to open is still the last
    // one; a refused address leaves the earlier one in place.
    gLastUrl = url;
    if (!gSystemServices) {
        Log::Info("OpenURL (no system browser in this run): " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error(std::string("the web page could not be opened: ") + SDL_GetError());
        return false;
    }
    return true;
}

const std::string& Device::LastOpenedURL() { return gLastUrl; }

// ------------------------------------------------------------ notifications

void Device::ClearNotifications() {
    gNotificationClears++;
    Log::Info("local notifications cleared (none are kept on this platform)");
}

int Device::NotificationClearCount() { return gNotificationClears; }

// --------------------------------------------------------------------- quit

void Device::Quit() { Application::Quit(); }

void Device::SetSystemServicesEnabled(bool enabled) { gSystemServices = enabled; }
bool Device::SystemServicesEnabled() { return gSystemServices; }

}  // namespace eng
