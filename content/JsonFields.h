// Reading the game's JSON data files field by field, with faults that name the
// file, the entry and the field, e.g.
//   carwash.json: route: washers[1]: to: must be -30 to 30, got 41
// A reader throws JsonFault at the first fault; the loader turns it into the
// message the game prints before it stops. Only data loaders include this (it
// brings nlohmann-json with it).
#pragma once

#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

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
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const;
    [[noreturn]] void Fail(const std::string& what) const;

private:
    std::string text_;
};

// Refuses fields not in `allowed`, so that a typo is not silently ignored.
void OnlyFields(const nlohmann::json& o, std::initializer_list<const char*> allowed, const JsonWhere& at);
const nlohmann::json& NeedObject(const nlohmann::json& o, const char* field, const JsonWhere& at);
const nlohmann::json& NeedArray(const nlohmann::json& o, const char* field, const JsonWhere& at, size_t minSize,
                                size_t maxSize);
float NeedNumber(const nlohmann::json& o, const char* field, const JsonWhere& at, float lo, float hi);
int NeedInteger(const nlohmann::json& o, const char* field, const JsonWhere& at, int lo, int hi);
// A number read from an array element.
float NumberAt(const nlohmann::json& v, const JsonWhere& at, const std::string& what, float lo, float hi);
int IntegerAt(const nlohmann::json& v, const JsonWhere& at, const std::string& what, int lo, int hi);
// [x, z] within the given range on both axes.
eng::Vector2 NeedPoint(const nlohmann::json& o, const char* field, const JsonWhere& at, float lo, float hi);
eng::Vector2 PointAt(const nlohmann::json& v, const JsonWhere& at, const std::string& what, float lo, float hi);
// "#RRGGBB".
eng::Color ColourAt(const nlohmann::json& v, const JsonWhere& at, const std::string& what);

// Parses a whole file; false with "<file>: cannot be read" or "<name>: not valid JSON: ..." in *error.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json* doc, std::string* error);

}  // namespace content
