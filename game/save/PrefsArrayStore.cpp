/*
 * Joins a vector's elements into one string under the key and splits it again on the way back. The
 * public setters all end in Write and the getters in Read or ReadOr; the typed methods only supply
 * the separator and the function that converts one element. A vector travels as a three-float
 * array, so it shares the same path. No state is kept between calls: each getter goes to the store
 * again, and a setter and its getter must agree on the separator.
 */
#include "game/save/PrefsArrayStore.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"

namespace game {

namespace {

constexpr char kSeparator = '|';
constexpr char kStringSeparator = '\n';

// The separator goes in front of each element except the first, so {5, 7} is stored as "5|7" with
// nothing trailing. One element becomes its bare text.
template <typename T, typename ToText>
bool Write(std::string_view key, const std::vector<T>& array, char separator, ToText toText) {
    // An empty array would join to "", which Split reads back as one empty element, so it cannot
    // be told apart from an array holding one empty string.
    if (array.empty()) return false;
    if (!eng::Prefs::Current()) return false;
    std::string joined;
    for (size_t i = 0; i < array.size(); ++i) {
        if (i > 0) joined += separator;
        joined += toText(array[i]);
    }
    eng::Prefs::SetString(key, joined);
    return true;
}

// Empty parts are kept: "5||7" is three elements, and "" is one.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        // For "5||7" the separator is found at 1 and 2: the parts are "5", then an empty view from
        // 2 to 2, then "7" from 3 to the end. After a trailing separator, start equals the length,
        // which substr accepts, giving a last empty part.
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

template <typename T, typename Parse>
std::vector<T> Read(std::string_view key, char separator, Parse parse) {
    std::vector<T> out;
    if (!eng::Prefs::HasKey(key)) return out;
    // The string has to stay alive in a local through the loop, because the parts are views into
    // it. For the same reason a parser must return a value that owns its data.
    const std::string stored = eng::Prefs::GetString(key);
    for (std::string_view part : Split(stored, separator)) out.push_back(parse(part));
    return out;
}

template <typename T, typename Parse>
std::vector<T> ReadOr(std::string_view key, char separator, Parse parse, const T& defaultValue, int defaultSize) {
    // The default stands in for a missing key only. An array that is stored comes back with its
    // own length, even when that differs from defaultSize.
    if (eng::Prefs::HasKey(key)) return Read<T>(key, separator, parse);
    // A negative size is raised to 0 first; cast directly to size_t it would ask for an enormous
    // vector.
    return std::vector<T>(static_cast<size_t>(std::max(defaultSize, 0)), defaultValue);
}

void WarnBadElement(std::string_view what, std::string_view text) {
    eng::Log::Warning("PrefsArrayStore: \"" + std::string(text) + "\" is not " + std::string(what) + ", read as 0");
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads b for as many characters as a has. The
    // casts are needed since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string IntText(int v) { return std::to_string(v); }
std::string BoolText(bool v) { return v ? "True" : "False"; }
std::string StringText(const std::string& v) { return v; }
// Copies the characters, as the view points into Read's local string.
std::string StringPart(std::string_view v) { return std::string(v); }

}  // namespace

std::string PrefsArrayStore::FormatFloat(float value) {
    // NaN and the infinities must leave here: their text has no 'e', so the exponent split below
    // would not work on them.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // signbit sees the sign of -0.0f, which a comparison with zero would miss.
    const bool negative = std::signbit(value);
    if (value == 0.0f) return negative ? "-0" : "0";

    // Shortest round-trip digits and the exponent, then laid out the way a float is
    // displayed: plain digits for exponents -5 < e < 9, "d.dddE+XX" beyond.
    char buf[48];
    // The absolute value is converted, so the minus sign is added once, at the start of out.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    (void)ec;  // 48 chars always fit a float
    std::string_view sci(buf, static_cast<size_t>(end - buf));
    const size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos)) {
        if (c != '.') digits += c;
    }
    const int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());
    // For 1.5 the text is "1.5e+00": digits "15", exponent 0, scale 1, so one digit stands before
    // the point.
    const int scale = exponent + 1;  // digits before the decimal point

    std::string out = negative ? "-" : "";
    // 1e9 has scale 10 and becomes "1E+09", while 1e8 has scale 9 and stays "100000000". At the
    // small end 0.0001 has scale -3 and stays plain, and 0.00001 has scale -4 and becomes "1E-05".
    if (scale > 9 || scale < -3) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int absExp = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (absExp < 10) out += '0';
        out += std::to_string(absExp);
    } else if (scale <= 0) {
        // 0.05 has digits "5" and scale -1, so one zero is put between "0." and the digits.
        out += "0." + std::string(static_cast<size_t>(-scale), '0') + digits;
    } else if (digits.size() <= static_cast<size_t>(scale)) {
        // 1200 has digits "12" and scale 4, so two zeros fill the places that the shortest digits
        // leave out.
        out += digits + std::string(static_cast<size_t>(scale) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<size_t>(scale)) + "." + digits.substr(static_cast<size_t>(scale));
    }
    return out;
}

int PrefsArrayStore::ParseInt(std::string_view text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" parses as 12 but stops at the 'a', so it counts as
    // bad. Empty text, a leading space or plus sign, and numbers too large for an int end here
    // too.
    if (ec != std::errc() || ptr != text.data() + text.size()) {
        WarnBadElement("an int", text);
        return 0;
    }
    return value;
}

float PrefsArrayStore::ParseFloat(std::string_view text) {
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Same whole-text rule as ParseInt. The "NaN", "Infinity" and "E+10" forms of FormatFloat are
    // accepted, as from_chars ignores case in them; a number too large for a float, such as
    // "1E+99", gives 0.
    if (ec != std::errc() || ptr != text.data() + text.size()) {
        WarnBadElement("a float", text);
        return 0.0f;
    }
    return value;
}

bool PrefsArrayStore::ParseBool(std::string_view text) {
    if (EqualsNoCase(text, "True")) return true;
    // "False" in any case passes silently; other text, "1" included, is warned about and still
    // gives false.
    if (!EqualsNoCase(text, "False")) WarnBadElement("a bool", text);
    return false;
}

bool PrefsArrayStore::SetIntArray(std::string_view key, const std::vector<int>& intArray) {
    return Write(key, intArray, kSeparator, IntText);
}
std::vector<int> PrefsArrayStore::GetIntArray(std::string_view key) { return Read<int>(key, kSeparator, ParseInt); }
std::vector<int> PrefsArrayStore::GetIntArray(std::string_view key, int defaultValue, int defaultSize) {
    return ReadOr<int>(key, kSeparator, ParseInt, defaultValue, defaultSize);
}

bool PrefsArrayStore::SetFloatArray(std::string_view key, const std::vector<float>& floatArray) {
    return Write(key, floatArray, kSeparator, FormatFloat);
}
std::vector<float> PrefsArrayStore::GetFloatArray(std::string_view key) {
    return Read<float>(key, kSeparator, ParseFloat);
}
std::vector<float> PrefsArrayStore::GetFloatArray(std::string_view key, float defaultValue, int defaultSize) {
    return ReadOr<float>(key, kSeparator, ParseFloat, defaultValue, defaultSize);
}

bool PrefsArrayStore::SetBoolArray(std::string_view key, const std::vector<bool>& boolArray) {
    return Write(key, boolArray, kSeparator, BoolText);
}
std::vector<bool> PrefsArrayStore::GetBoolArray(std::string_view key) { return Read<bool>(key, kSeparator, ParseBool); }
std::vector<bool> PrefsArrayStore::GetBoolArray(std::string_view key, bool defaultValue, int defaultSize) {
    return ReadOr<bool>(key, kSeparator, ParseBool, defaultValue, defaultSize);
}

bool PrefsArrayStore::SetStringArray(std::string_view key, char separator,
                                     const std::vector<std::string>& stringArray) {
    return Write(key, stringArray, separator, StringText);
}
bool PrefsArrayStore::SetStringArray(std::string_view key, const std::vector<std::string>& stringArray) {
    return SetStringArray(key, kStringSeparator, stringArray);
}
std::vector<std::string> PrefsArrayStore::GetStringArray(std::string_view key, char separator) {
    return Read<std::string>(key, separator, StringPart);
}
std::vector<std::string> PrefsArrayStore::GetStringArray(std::string_view key) {
    return GetStringArray(key, kStringSeparator);
}
std::vector<std::string> PrefsArrayStore::GetStringArray(std::string_view key, char separator,
                                                         std::string_view defaultValue, int defaultSize) {
    return ReadOr<std::string>(key, separator, StringPart, std::string(defaultValue), defaultSize);
}
std::vector<std::string> PrefsArrayStore::GetStringArray(std::string_view key, std::string_view defaultValue,
                                                         int defaultSize) {
    return GetStringArray(key, kStringSeparator, defaultValue, defaultSize);
}

// The array has three elements here, so the refusal of empty arrays cannot apply.
bool PrefsArrayStore::SetVector3(std::string_view key, const glm::vec3& vector) {
    return SetFloatArray(key, {vector.x, vector.y, vector.z});
}

glm::vec3 PrefsArrayStore::GetVector3(std::string_view key) {
    const std::vector<float> floats = GetFloatArray(key);
    // A missing key gives an empty array and takes this way out as well. Floats after the third
    // are ignored.
    if (floats.size() < 3) return glm::vec3(0.0f);
    return glm::vec3(floats[0], floats[1], floats[2]);
}

}  // namespace game
