// Arrays kept in the settings store, which only holds single ints, floats and strings.
// An array is one string: the elements as text joined by a separator ("|" for ints,
// floats and bools; a caller-chosen character, line feed by default, for strings).
// The separator is not escaped, so a string element containing it reads back as two.
//
// Nothing here saves the store; the caller decides when (GameSaveData's save flags).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

class PrefsArrayStore {
public:
    PrefsArrayStore() = delete;

    // Setters return false and leave the key untouched for an empty array, or when no
    // settings store is open.
    static bool SetIntArray(std::string_view key, const std::vector<int>& intArray);
    static std::vector<int> GetIntArray(std::string_view key);
    static std::vector<int> GetIntArray(std::string_view key, int defaultValue, int defaultSize);

    static bool SetFloatArray(std::string_view key, const std::vector<float>& floatArray);
    static std::vector<float> GetFloatArray(std::string_view key);
    static std::vector<float> GetFloatArray(std::string_view key, float defaultValue, int defaultSize);

    static bool SetBoolArray(std::string_view key, const std::vector<bool>& boolArray);
    static std::vector<bool> GetBoolArray(std::string_view key);
    static std::vector<bool> GetBoolArray(std::string_view key, bool defaultValue, int defaultSize);

    static bool SetStringArray(std::string_view key, char separator, const std::vector<std::string>& stringArray);
    static bool SetStringArray(std::string_view key, const std::vector<std::string>& stringArray);
    static std::vector<std::string> GetStringArray(std::string_view key, char separator);
    static std::vector<std::string> GetStringArray(std::string_view key);
    static std::vector<std::string> GetStringArray(std::string_view key, char separator, std::string_view defaultValue,
                                                   int defaultSize);
    static std::vector<std::string> GetStringArray(std::string_view key, std::string_view defaultValue,
                                                   int defaultSize);

    // x, y, z as a float array; the zero vector when fewer than three floats are stored.
    static bool SetVector3(std::string_view key, const glm::vec3& vector);
    static glm::vec3 GetVector3(std::string_view key);

    // The element texts, shared with anything that has to show or parse them the same way.
    // Floats use the shortest text that reads back to the same float ("1.5", "2",
    // "1E+10"): readable in the sqlite3 shell and exact on the way back.
    static std::string FormatFloat(float value);
    // Unparsable text reads as 0 / 0.0f / false, so one bad element cannot lose the rest.
    static int ParseInt(std::string_view text);
    static float ParseFloat(std::string_view text);
    static bool ParseBool(std::string_view text);
};

}  // namespace game
