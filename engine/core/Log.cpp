#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace eng {

namespace {
bool gEnabled = true;

void Write(const char* level, std::string_view message) {
    if (!gEnabled) return;
    std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(message.size()), message.data());
}
}  // namespace

void Log::Info(std::string_view m) { Write("info", m); }
void Log::Warning(std::string_view m) { Write("warn", m); }
void Log::Error(std::string_view m) { Write("error", m); }
void Log::SetEnabled(bool enabled) { gEnabled = enabled; }
bool Log::IsEnabled() { return gEnabled; }

}  // namespace eng
