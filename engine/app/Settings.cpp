/*
 * Keeps the settings as text in one map shared by the process. Files and arguments write into that
 * map, so whichever is applied later wins for a key. The typed getters interpret the text at each
 * read and answer the fallback when the key is missing or the text does not fit; ValidateNumbers
 * lets a caller find such text beforehand.
 */
#include "engine/app/Settings.h"

#include <charconv>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonData.h"

namespace eng {

namespace {
// Accepts text only when stod uses up the whole of it: "1.5" gives 1.5, while "1.5s" stops after
// three characters and gives nothing. Text that is no number or is out of range makes stod throw,
// which also ends as nothing.
std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    size_t used = 0;
    try {
        const double v = std::stod(text, &used);
        if (used == text.size()) return v;
    } catch (...) {
    }
    return std::nullopt;
}
}  // namespace

std::map<std::string, std::string>& Settings::Values() {
    static std::map<std::string, std::string> values;
    return values;
}

bool Settings::LoadFile(const std::filesystem::path& file, std::string* error) {
    if (!std::filesystem::is_regular_file(file)) {
        if (error) *error = file.string() + ": cannot be read";
        return false;
    }
    nlohmann::json j;
    std::string why;
    if (!json_data::ReadFile(file, &j, &why)) {
        // The reader's message loses its part up to the first ": ", because the path is put in
        // front here.
        if (error) *error = file.string() + ": " + why.substr(why.find(": ") + 2);
        return false;
    }
    if (!j.is_object()) {
        if (error) *error = file.string() + ": expected an object of settings";
        return false;
    }
    // Entries gather here first, so a bad one late in the file leaves the shared map as it was.
    std::map<std::string, std::string> taken;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string()) {
            taken[it.key()] = v.get<std::string>();
        } else if (v.is_boolean()) {
            taken[it.key()] = v.get<bool>() ? "true" : "false";
        } else if (v.is_number()) {
            // Kept as JSON writes it, so 3 becomes "3" and 0.5 becomes "0.5", which ParseNumber
            // reads back.
            taken[it.key()] = v.dump();
        } else {
            if (error) *error = file.string() + ": setting '" + it.key() + "' must be a string, number or boolean";
            return false;
        }
    }
    for (auto& [k, v] : taken) Values()[k] = v;
    return true;
}

bool Settings::SetFromArgument(const std::string& keyValue, std::string* error) {
    // The first '=' splits, so "a=b=c" sets a to "b=c". "a=" stores an empty text: Has answers
    // true, but the number getters fall back.
    const auto eq = keyValue.find('=');
    if (eq == std::string::npos || eq == 0) {
        if (error) *error = "expected KEY=VALUE, got '" + keyValue + "'";
        return false;
    }
    Set(keyValue.substr(0, eq), keyValue.substr(eq + 1));
    return true;
}

void Settings::Set(const std::string& key, const std::string& value) { Values()[key] = value; }
bool Settings::Has(const std::string& key) { return Values().count(key) > 0; }
void Settings::Clear() { Values().clear(); }

std::vector<std::string> Settings::Keys() {
    std::vector<std::string> keys;
    for (const auto& [k, v] : Values()) keys.push_back(k);
    return keys;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    auto it = Values().find(key);
    return it == Values().end() ? fallback : it->second;
}

float Settings::GetFloat(const std::string& key, float fallback) {
    auto it = Values().find(key);
    if (it == Values().end()) return fallback;
    const auto v = ParseNumber(it->second);
    return v ? static_cast<float>(*v) : fallback;
}

int Settings::GetInt(const std::string& key, int fallback) {
    auto it = Values().find(key);
    if (it == Values().end()) return fallback;
    const auto v = ParseNumber(it->second);
    // The fraction is cut off, not rounded: "2.9" gives 2.
    return v ? static_cast<int>(*v) : fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    auto it = Values().find(key);
    if (it == Values().end()) return fallback;
    // Only these exact spellings count; "True" or "yes" gives the fallback.
    if (it->second == "true" || it->second == "1") return true;
    if (it->second == "false" || it->second == "0") return false;
    return fallback;
}

bool Settings::ValidateNumbers(std::initializer_list<const char*> numeric, std::string* error) {
    for (const char* key : numeric) {
        auto it = Values().find(key);
        // A key that is not set passes, since its reader will use a fallback.
        if (it != Values().end() && !ParseNumber(it->second)) {
            if (error) *error = std::string("setting '") + key + "' must be a number, got '" + it->second + "'";
            return false;
        }
    }
    return true;
}

}  // namespace eng
