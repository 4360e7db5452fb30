// A local date and time as the phone's clock shows it, whole seconds, with the
// arithmetic the time-based gifts need: "now plus one day", "seconds until",
// "whole days between two dates". It is civil time without a time zone: a day
// is always 86400 seconds, so a claim at 21:30 comes round again at 21:30.
//
// Texts use the gifts' stored forms, built from the fields yyyy, MM, dd, HH,
// mm and ss and any other characters taken as they stand:
//   "yyyy/MM/dd HH:mm:ss"   "2026/03/14 21:30:00"
//   "yyyy/MM/dd"            "2026/03/14"
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/LocalClock.h"

namespace game {

class DateTime {
public:
    static constexpr int64_t SECONDS_PER_DAY = 86400;

    DateTime() = default;  // 2000/01/01 00:00:00
    explicit DateTime(const eng::CivilTime& t);

    // The phone's clock now (eng::LocalClock).
    static DateTime Now();
    // Reads `text` written in `format`; empty for a text that does not match or
    // names a day that does not exist (2026/02/30).
    static std::optional<DateTime> Parse(std::string_view text, std::string_view format);
    std::string ToString(std::string_view format) const;

    DateTime AddSeconds(int64_t seconds) const;
    DateTime AddHours(int64_t hours) const { return AddSeconds(hours * 3600); }
    DateTime AddDays(int64_t days) const { return AddSeconds(days * SECONDS_PER_DAY); }
    // Midnight of the same day.
    DateTime Date() const;

    const eng::CivilTime& Civil() const { return t_; }
    // Seconds from 0000/03/01 00:00:00, the count all arithmetic goes through.
    int64_t Ticks() const;
    static DateTime FromTicks(int64_t ticks);

    // Seconds from b to a (negative when a is earlier).
    friend int64_t operator-(const DateTime& a, const DateTime& b) { return a.Ticks() - b.Ticks(); }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.t_ == b.t_; }
    friend bool operator<(const DateTime& a, const DateTime& b) { return a.Ticks() < b.Ticks(); }

private:
    eng::CivilTime t_;
};

}  // namespace game
