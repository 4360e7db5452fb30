#include "engine/platform/LocalClock.h"

#include <ctime>
#include <optional>

#include "engine/time/WallClock.h"

namespace eng {

namespace {
std::optional<CivilTime>& PinnedMoment() {
    static std::optional<CivilTime> moment;
    return moment;
}
}  // namespace

CivilTime LocalClock::Now() {
    if (PinnedMoment()) return *PinnedMoment();
    // The calendar clock of the run: a recorded run's replay sees the same days.
    const std::tm local = WallClock::Local();
    CivilTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return t;
}

void LocalClock::Pin(const CivilTime& moment) { PinnedMoment() = moment; }
void LocalClock::Unpin() { PinnedMoment().reset(); }
bool LocalClock::Pinned() { return PinnedMoment().has_value(); }

}  // namespace eng
