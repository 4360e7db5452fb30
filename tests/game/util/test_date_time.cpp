/*
 * Checks that dates survive the trip between text and value, that malformed or impossible text is
 * refused, and that arithmetic carries across months, years and leap days. Results are compared as
 * formatted text or as whole seconds, so no clock or time zone enters the tests.
 */
#include <gtest/gtest.h>

#include "game/util/DateTime.h"

using game::DateTime;

namespace {
constexpr const char* kFull = "yyyy/MM/dd HH:mm:ss";
// value() throws on an empty result, so a mistyped date in a test fails instead of passing
// unnoticed.
DateTime At(const char* text) { return DateTime::Parse(text, kFull).value(); }
}  // namespace

TEST(DateTime, WritesAndReadsTheStoredForms) {
    const DateTime t = At("2026/03/14 21:30:05");
    EXPECT_EQ(t.ToString(kFull), "2026/03/14 21:30:05");
    EXPECT_EQ(t.ToString("yyyy/MM/dd"), "2026/03/14");
    // Fields that the format lacks fall back to midnight.
    EXPECT_EQ(DateTime::Parse("2026/03/14", "yyyy/MM/dd")->ToString(kFull), "2026/03/14 00:00:00");
    EXPECT_EQ(DateTime().ToString(kFull), "2000/01/01 00:00:00");
}

TEST(DateTime, RefusesTextThatIsNoDay) {
    // Apart from the empty text, the rows fail on digit count, day, month, hour, a trailing space,
    // separators and letters.
    for (const char* bad : {"", "2026/3/14 21:30:05", "2026/02/30 00:00:00", "2026/13/01 00:00:00",
                            "2026/03/14 24:00:00", "2026/03/14 21:30:05 ", "2026-03-14 21:30:05", "abcd/03/14 21:30:05"})
        EXPECT_FALSE(DateTime::Parse(bad, kFull).has_value()) << '"' << bad << '"';
    EXPECT_TRUE(DateTime::Parse("2024/02/29 12:00:00", kFull).has_value());
    EXPECT_FALSE(DateTime::Parse("2023/02/29 12:00:00", kFull).has_value());
}

TEST(DateTime, DaysAndSecondsAcrossMonthsYearsAndLeapDays) {
    struct Case {
        const char* from;
        int64_t add;
        const char* to;
    } cases[] = {
        {"2026/03/14 21:30:00", DateTime::SECONDS_PER_DAY, "2026/03/15 21:30:00"},
        {"2026/12/31 23:59:59", 1, "2027/01/01 00:00:00"},
        {"2024/02/28 10:00:00", DateTime::SECONDS_PER_DAY, "2024/02/29 10:00:00"},
        {"2025/02/28 10:00:00", DateTime::SECONDS_PER_DAY, "2025/03/01 10:00:00"},
        {"2026/03/01 00:00:00", -1, "2026/02/28 23:59:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(At(c.from).AddSeconds(c.add).ToString(kFull), c.to) << c.from;
        // The same row run backwards: the difference must equal the seconds added.
        EXPECT_EQ(At(c.to) - At(c.from), c.add) << c.from;
    }
    EXPECT_EQ(At("2026/03/14 21:30:00").Date().ToString(kFull), "2026/03/14 00:00:00");
    // Both times are cut to midnight first. With the hours kept, the gap would be 11 days and 9
    // hours, and the integer division would give 11.
    EXPECT_EQ((At("2027/01/02 08:00:00").Date() - At("2026/12/21 23:00:00").Date()) / DateTime::SECONDS_PER_DAY, 12);
}
