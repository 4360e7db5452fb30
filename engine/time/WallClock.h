// The calendar clock the game reads (a daily gift, login days): seconds since the
// Unix epoch and the local date and time. Game code asks this clock, never the
// system: a recorded run pins it, so that its replay sees the same days and hours
// on any machine, in any time zone, however long ago it was recorded.
//
// Pinned, the clock starts at a given second and runs with the world's unscaled
// time (real frame time in a window, the fixed frame time headless). The
// recording notes a jump whenever the real clock drifts away from it (the app was
// in the background for an hour), and the replay makes the same jump.
#pragma once

#include <cstdint>
#include <ctime>

namespace eng {

class WallClock {
public:
    // Seconds since 1970-01-01 00:00 UTC.
    static int64_t Now();
    // Seconds east of UTC of the local time zone (3600 for UTC+1).
    static int UtcOffset();
    // Now() as local date and time.
    static std::tm Local();
    // Any such second as local date and time (in the pinned zone when pinned).
    static std::tm ToLocal(int64_t secondsSinceEpoch);

    // The system's clock and zone, whatever is pinned.
    static int64_t SystemNow();
    static int SystemUtcOffset();

    // From now on Now() is `now` plus the world's unscaled time since this call,
    // in the zone `utcOffset`.
    static void Pin(int64_t now, int utcOffset);
    // Sets a pinned clock to `now` (a jump); no effect when not pinned.
    static void Jump(int64_t now);
    static void Unpin();
    static bool IsPinned();
};

}  // namespace eng
