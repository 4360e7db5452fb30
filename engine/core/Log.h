// The engine's log. The game turns it off at start, the way the shipped build
// does; tests and --debug runs keep it on.
#pragma once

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
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
};

}  // namespace eng
