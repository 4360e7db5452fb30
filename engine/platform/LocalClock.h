// The device's wall clock in local civil time, whole seconds: what the phone's
// clock shows, read from the run's calendar clock (WallClock, which a recorded
// run pins). The daily and login gifts read it. Tests pin it to a chosen moment;
// a moment pinned here stands still until it is pinned again.
#pragma once

namespace eng {

struct CivilTime {
    int year = 2000;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59 (a leap second reads as 59)
    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

class LocalClock {
public:
    // The local time now, or the pinned moment.
    static CivilTime Now();
    static void Pin(const CivilTime& moment);
    static void Unpin();
    static bool Pinned();
};

}  // namespace eng
