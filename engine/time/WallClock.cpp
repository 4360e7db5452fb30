/*
 * Gives calendar time in seconds, from the system clock or from a pinned moment that advances with
 * the current world's unscaled time. Pin and Jump store a second together with the unscaled time
 * at which it held, and Now adds what has elapsed since. This state is shared by all worlds.
 */
#include "engine/time/WallClock.h"

#include <cmath>

#include "engine/scene/World.h"

namespace eng {

namespace {
bool gPinned = false;
int64_t gOrigin = 0;         // the pinned second
double gOriginUnscaled = 0;  // the world's unscaled time at that second
int gOffset = 0;

double Unscaled() {
    const World* w = World::Current();
    return w ? w->time().unscaledTime : 0.0;
}
}  // namespace

int64_t WallClock::SystemNow() { return static_cast<int64_t>(std::time(nullptr)); }

// Seconds east of UTC as in force now, daylight saving included.
int WallClock::SystemUtcOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}

int64_t WallClock::Now() {
    if (!gPinned) return SystemNow();
    // Pinned to 1000 at unscaled time 5.5, this stays 1000 until 6.5, then gives 1001.
    return gOrigin + static_cast<int64_t>(std::floor(Unscaled() - gOriginUnscaled));
}

int WallClock::UtcOffset() { return gPinned ? gOffset : SystemUtcOffset(); }

std::tm WallClock::ToLocal(int64_t t) {
    std::tm out{};
    if (!gPinned) {
        const std::time_t tt = static_cast<std::time_t>(t);
        localtime_r(&tt, &out);
        return out;
    }
    // The pinned zone: UTC shifted by its offset.
    const std::time_t shifted = static_cast<std::time_t>(t + gOffset);
    // gmtime_r adds no zone of its own, so the shift counts once.
    gmtime_r(&shifted, &out);
    out.tm_isdst = 0;
    return out;
}

std::tm WallClock::Local() { return ToLocal(Now()); }

void WallClock::Pin(int64_t now, int utcOffset) {
    gPinned = true;
    gOrigin = now;
    gOriginUnscaled = Unscaled();
    gOffset = utcOffset;
}

// Keeps the pinned offset.
void WallClock::Jump(int64_t now) {
    if (!gPinned) return;
    gOrigin = now;
    gOriginUnscaled = Unscaled();
}

void WallClock::Unpin() { gPinned = false; }
bool WallClock::IsPinned() { return gPinned; }

}  // namespace eng
