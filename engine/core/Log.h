// The engine's log. Info, warnings and errors go to the console while the log is
// switched on: the game switches it off at start, the way the shipped build does,
// and --debug runs and tests keep it on. Warnings and errors are also kept in the
// log file of the data folder whatever the switch says, so a player's report can
// come with them. Alerts are for the person running the game (a save store reset,
// a save that failed): they reach the console and the file always.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace eng {

class Log {
public:
    enum class Level { Info, Warning, Error };
    // Hears every line that is written while the log is on (the debug overlay
    // shows them on screen). One listener; an empty function removes it.
    using Listener = std::function<void(Level level, std::string_view message)>;
    static void SetListener(Listener listener);

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Alert(std::string_view message);
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Appends warnings, errors and alerts to `file` (kept under kMaxFileBytes: a full
    // file becomes <file>.1 and a new one starts). An empty path closes it.
    static void OpenFile(const std::filesystem::path& file);
    static constexpr long kMaxFileBytes = 1 << 20;
};

}  // namespace eng
