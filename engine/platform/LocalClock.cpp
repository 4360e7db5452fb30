#include "engine/platform/LocalClock.h"

#include <ctime>
#include <optional>

namespace eng {

namespace {
std::optional<CivilTime>& PinnedMoment() {
    static std::optional<CivilTime> moment;
    return moment;
}
}  // namespace

CivilTime LocalClock::Now() {
    if (PinnedMoment()) return *PinnedMoment();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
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
