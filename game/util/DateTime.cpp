/*
 * Converts between calendar fields, text and a running count of seconds. Parse and ToString share
 * one token table, so a format reads and writes the same way. Arithmetic goes through Ticks and
 * back through FromTicks, which lets months and leap years carry over without special cases. Parse
 * checks its fields before it builds a DateTime, while the constructor takes a CivilTime as it
 * stands.
 */
#include "game/util/DateTime.h"

#include <cstdio>

namespace game {

namespace {

// Days from 0000/03/01 (proleptic Gregorian), after H. Hinnant's civil-days rule.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count toward the year before, which puts the leap day at the very end
    // of a counted year.
    y -= m <= 2;
    // Blocks of 400 years repeat exactly. The shift by 399 makes negative years round down: -1
    // gives -400 / 400 = -1, where plain division would give 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the year counted from 1 March as 0: 1 May gives (153 * 2 + 2) / 5 + 1 - 1 = 61, the
    // 31 days of March and 30 of April.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

// The inverse of DaysFromCivil; the two must keep the same day zero and the same March-based year.
void CivilFromDays(int64_t z, int64_t* y, int* m, int* d) {
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing, so that a leap day stays in its own year: day 1460
    // gives (1460 - 1) / 365 = 3, not 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months from March as 0: day 61 gives (305 + 2) / 153 = 2, which is May.
    const int64_t mp = (5 * doy + 2) / 153;
    *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *y = yoe + era * 400 + (*m <= 2);
}

// m must be 1 to 12, since it indexes the table.
int DaysInMonth(int y, int m) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 and 2024 are leap years, 1900 is not.
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return kDays[m - 1];
}

// Ties a format token to the number of digits it takes in the text and the member that holds its
// value.
struct Field {
    std::string_view token;
    int digits;
    int eng::CivilTime::*slot;
};
constexpr Field kFields[] = {{"yyyy", 4, &eng::CivilTime::year},  {"MM", 2, &eng::CivilTime::month},
                             {"dd", 2, &eng::CivilTime::day},     {"HH", 2, &eng::CivilTime::hour},
                             {"mm", 2, &eng::CivilTime::minute}, {"ss", 2, &eng::CivilTime::second}};

// Matching is case-sensitive, which keeps MM (month) apart from mm (minute); null means the
// character at i is a literal.
const Field* FieldAt(std::string_view format, size_t i) {
    for (const Field& f : kFields)
        if (format.substr(i, f.token.size()) == f.token) return &f;
    return nullptr;
}

}  // namespace

DateTime::DateTime(const eng::CivilTime& t) : t_(t) {}

DateTime DateTime::Now() { return DateTime(eng::LocalClock::Now()); }

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string_view format) {
    // Fields the format leaves out keep midnight of 2000/01/01.
    eng::CivilTime t;
    size_t at = 0;
    for (size_t i = 0; i < format.size();) {
        if (const Field* f = FieldAt(format, i)) {
            // Checked before the digits are read, so the loop below never runs past the end of the
            // text.
            if (at + f->digits > text.size()) return std::nullopt;
            int value = 0;
            for (int k = 0; k < f->digits; ++k) {
                const char c = text[at + k];
                // Fields have a fixed width and take digits only: "3/" or " 3" does not pass for
                // "03".
                if (c < '0' || c > '9') return std::nullopt;
                value = value * 10 + (c - '0');
            }
            t.*(f->slot) = value;
            at += f->digits;
            i += f->token.size();
        } else {
            if (at >= text.size() || text[at] != format[i]) return std::nullopt;
            ++at;
            ++i;
        }
    }
    // Text left over after the format is a mismatch too, as in "2026/03/14x".
    if (at != text.size()) return std::nullopt;
    // The month is tested first because DaysInMonth indexes with it. Hour, minute and second need
    // no lower bound: digits alone cannot give a negative value.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    return DateTime(t);
}

std::string DateTime::ToString(std::string_view format) const {
    std::string out;
    for (size_t i = 0; i < format.size();) {
        if (const Field* f = FieldAt(format, i)) {
            char digits[16];
            // Pads with zeros to the token's width, so month 3 becomes "03" and Parse can read it
            // back.
            std::snprintf(digits, sizeof digits, "%0*d", f->digits, t_.*(f->slot));
            out += digits;
            i += f->token.size();
        } else {
            out += format[i++];
        }
    }
    return out;
}

int64_t DateTime::Ticks() const {
    return DaysFromCivil(t_.year, t_.month, t_.day) * SECONDS_PER_DAY + t_.hour * 3600 + t_.minute * 60 + t_.second;
}

DateTime DateTime::FromTicks(int64_t ticks) {
    int64_t days = ticks / SECONDS_PER_DAY;
    int64_t rest = ticks % SECONDS_PER_DAY;
    // Division rounds toward zero, so a negative count needs a borrow: -1 gives day 0 and rest -1,
    // which becomes day -1 and rest 86399, or 23:59:59.
    if (rest < 0) {
        rest += SECONDS_PER_DAY;
        days -= 1;
    }
    eng::CivilTime t;
    int64_t y = 0;
    CivilFromDays(days, &y, &t.month, &t.day);
    // Years beyond four digits cannot be written back; the clock never gets there.
    t.year = static_cast<int>(y < 0 ? 0 : (y > 9999 ? 9999 : y));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return DateTime(t);
}

DateTime DateTime::AddSeconds(int64_t seconds) const { return FromTicks(Ticks() + seconds); }

DateTime DateTime::Date() const {
    eng::CivilTime t = t_;
    t.hour = t.minute = t.second = 0;
    return DateTime(t);
}

}  // namespace game
