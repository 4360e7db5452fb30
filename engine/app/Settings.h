// Game settings: values the player or a tester may change without rebuilding
// (the privacy-policy address, the publisher stand-in's start-up time, ...).
// They come, later ones winning, from the game's defaults file
// (content/data/settings.json), an optional --config FILE and --set KEY=VALUE on
// the command line. They are not saves: nothing here is written back.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Settings {
public:
    // Reads a flat JSON object of strings, numbers and booleans. On a bad file
    // answers false and describes the fault (file, key) in *error; nothing of
    // that file is taken.
    static bool LoadFile(const std::filesystem::path& file, std::string* error);
    // "key=value"; false with a message when there is no '=' or no key.
    static bool SetFromArgument(const std::string& keyValue, std::string* error);
    static void Set(const std::string& key, const std::string& value);
    static bool Has(const std::string& key);
    // Every key set, in order.
    static std::vector<std::string> Keys();
    static void Clear();
    // Every setting, by key (a recording keeps them all).
    static const std::map<std::string, std::string>& All() { return Values(); }

    static std::string GetString(const std::string& key, const std::string& fallback = {});
    // A value that is not a number answers the fallback (Validate reports it).
    static float GetFloat(const std::string& key, float fallback);
    static int GetInt(const std::string& key, int fallback);
    static bool GetBool(const std::string& key, bool fallback);

    // Checks that each key in `numeric` holds a number; the first that does not
    // is described in *error.
    static bool ValidateNumbers(std::initializer_list<const char*> numeric, std::string* error);

private:
    static std::map<std::string, std::string>& Values();
};

}  // namespace eng
