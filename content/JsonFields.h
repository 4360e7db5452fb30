// Reading the game's JSON data files field by field, with faults that name the
// file, the entry and the field, e.g.
//   stages.json: stages[3] "Tin town": objects[2]: steps: must be 1 to 3, got 4
// A reader throws JsonFault at the first fault; the loader turns it into the
// message the game prints before it stops (exit 2). Every content file is read
// with these and eng::json_data (the file itself: its size, nesting and numbers).
// Only data loaders include this (it brings nlohmann-json with it).
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/math/Math.h"

namespace content {

struct JsonFault {
    std::string message;
};

// Where a fault is: "carwash.json: route: washers[1]".
class JsonWhere {
public:
    explicit JsonWhere(std::string file) : text_(std::move(file)) {}
    JsonWhere Member(const std::string& field) const;
    JsonWhere Entry(const std::string& list, size_t i) const;
    // With the entry's "name" when it has one: stages[4] "Iron guard".
    JsonWhere Entry(const std::string& list, size_t i, const nlohmann::json& entry) const;
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const;
    [[noreturn]] void Fail(const std::string& what) const;
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

inline constexpr size_t kAnyCount = std::numeric_limits<size_t>::max();

// Refuses fields not in `allowed`, so that a typo is not silently ignored.
void OnlyFields(const nlohmann::json& o, std::initializer_list<const char*> allowed, const JsonWhere& at);
const nlohmann::json& Need(const nlohmann::json& o, const char* field, const JsonWhere& at);
const nlohmann::json& NeedObject(const nlohmann::json& o, const char* field, const JsonWhere& at);
// A list of minSize to maxSize entries (kAnyCount: no upper end).
const nlohmann::json& NeedArray(const nlohmann::json& o, const char* field, const JsonWhere& at, size_t minSize,
                                size_t maxSize);
float NeedNumber(const nlohmann::json& o, const char* field, const JsonWhere& at, float lo, float hi);
int NeedInteger(const nlohmann::json& o, const char* field, const JsonWhere& at, int lo, int hi);
std::string NeedText(const nlohmann::json& o, const char* field, const JsonWhere& at, bool allowEmpty = false);
bool NeedFlag(const nlohmann::json& o, const char* field, const JsonWhere& at);
eng::Color NeedColour(const nlohmann::json& o, const char* field, const JsonWhere& at);
// [x, y, z], each within -limit to limit.
eng::Vector3 NeedVector3(const nlohmann::json& o, const char* field, const JsonWhere& at, float limit);
// [low, high] within lo to hi, low not above high.
std::pair<float, float> NeedSpan(const nlohmann::json& o, const char* field, const JsonWhere& at, float lo, float hi);
// A number read from an array element.
float NumberAt(const nlohmann::json& v, const JsonWhere& at, const std::string& what, float lo, float hi);
int IntegerAt(const nlohmann::json& v, const JsonWhere& at, const std::string& what, int lo, int hi);
// [x, z] within the given range on both axes.
eng::Vector2 NeedPoint(const nlohmann::json& o, const char* field, const JsonWhere& at, float lo, float hi);
eng::Vector2 PointAt(const nlohmann::json& v, const JsonWhere& at, const std::string& what, float lo, float hi);
// "#RRGGBB".
eng::Color ColourAt(const nlohmann::json& v, const JsonWhere& at, const std::string& what);

// One of the named choices.
template <class E, size_t N>
E NeedChoice(const nlohmann::json& o, const char* field, const JsonWhere& at,
             const std::pair<const char*, E> (&choices)[N]);

// A value as a fault shows it.
std::string ShowJson(const nlohmann::json& v);

// Parses a whole file within the limits of eng::json_data; false with
// "<file>: cannot be read", "<file>: not valid JSON ..." or "<file>: <where>: ..."
// in *error.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json* doc, std::string* error);

template <class E, size_t N>
E NeedChoice(const nlohmann::json& o, const char* field, const JsonWhere& at,
             const std::pair<const char*, E> (&choices)[N]) {
    const nlohmann::json& v = Need(o, field, at);
    if (v.is_string())
        for (const auto& c : choices)
            if (v.get_ref<const std::string&>() == c.first) return c.second;
    std::string names;
    for (const auto& c : choices) names += std::string(names.empty() ? "" : ", ") + c.first;
    at.Fail(field, "must be one of " + names + ", got " + ShowJson(v));
}

}  // namespace content
