// Reading a JSON data file: every data file of the game goes through here (the
// content files, the sprite atlases, the settings), so that each meets the same
// limits and a fault reads the same way: "<file>: <where>: <what>".
//
// Limits: a file of at most kMaxBytes, nesting of at most kMaxDepth arrays and
// objects, and only numbers a double can hold: "1e400" is refused where it
// stands ("stages.json: stages[3]: objects[2]: z: number 1e400 is out of range")
// instead of turning into infinity or ending the game.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Math.h"

namespace eng::json_data {

inline constexpr size_t kMaxBytes = 8u << 20;
inline constexpr int kMaxDepth = 32;

// Parses `text`; `name` is what a fault calls the file. On a fault answers false
// with the message in *error and leaves *out alone.
bool Parse(std::string_view text, const std::string& name, nlohmann::json* out, std::string* error);
// Reads and parses a file; a fault is named after the file's name.
bool ReadFile(const std::filesystem::path& file, nlohmann::json* out, std::string* error);

// "#RRGGBB" (either case); nothing for anything else.
std::optional<Color> ParseHexColour(std::string_view text);

// A value as a fault shows it: its JSON text, cut short.
std::string Show(const nlohmann::json& value);

}  // namespace eng::json_data
