#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace eng {

namespace {
bool gEnabled = true;
Log::Listener gListener;

void Write(Log::Level level, const char* name, std::string_view message) {
    if (!gEnabled) return;
    std::fprintf(stderr, "[%s] %.*s\n", name, static_cast<int>(message.size()), message.data());
    if (gListener) gListener(level, message);
}
}  // namespace

void Log::Info(std::string_view m) { Write(Level::Info, "info", m); }
void Log::Warning(std::string_view m) { Write(Level::Warning, "warn", m); }
void Log::Error(std::string_view m) { Write(Level::Error, "error", m); }
void Log::SetListener(Listener listener) { gListener = std::move(listener); }
void Log::SetEnabled(bool enabled) { gEnabled = enabled; }
bool Log::IsEnabled() { return gEnabled; }

}  // namespace eng
