// The engine's log. The game turns it off at start, the way the shipped build
// does; tests and --debug runs keep it on.
#pragma once

#include <string_view>

namespace eng {

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
};

}  // namespace eng
