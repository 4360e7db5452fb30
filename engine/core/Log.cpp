/*
 * Sends log lines to stderr, to one listener and to a file that is rotated by size. The level
 * decides the route: Info stops at the console and listener, Warning and Error reach the file even
 * when the switch is off, and Alert bypasses both switch and listener. gFileMutex guards the file
 * handle and its path, nothing else.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <system_error>

namespace eng {

namespace {

bool gEnabled = true;
Log::Listener gListener;
std::mutex gFileMutex;
std::FILE* gFile = nullptr;
std::filesystem::path gFilePath;

void ToFile(const char* level, std::string_view message) {
    std::lock_guard<std::mutex> lock(gFileMutex);
    if (!gFile) return;
    // The size is tested before the write, so the line that crosses the limit stays in the old
    // file and the next one triggers the change. A failed rename is ignored, and writing then
    // continues at the end of the same file.
    if (std::ftell(gFile) > Log::kMaxFileBytes) {
        std::fclose(gFile);
        std::error_code ec;
        std::filesystem::rename(gFilePath, gFilePath.string() + ".1", ec);
        gFile = std::fopen(gFilePath.c_str(), "a");
        if (!gFile) return;
    }
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(gFile, "%s [%s] %.*s\n", stamp, level, static_cast<int>(message.size()), message.data());
    std::fflush(gFile);
}

void ToConsole(const char* level, std::string_view message) {
    std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(message.size()), message.data());
}

}  // namespace

void Log::Info(std::string_view m) {
    if (!gEnabled) return;
    ToConsole("info", m);
    if (gListener) gListener(Level::Info, m);
}

void Log::Warning(std::string_view m) {
    if (gEnabled) {
        ToConsole("warn", m);
        if (gListener) gListener(Level::Warning, m);
    }
    ToFile("warn", m);
}

void Log::Error(std::string_view m) {
    if (gEnabled) {
        ToConsole("error", m);
        if (gListener) gListener(Level::Error, m);
    }
    ToFile("error", m);
}

void Log::Alert(std::string_view m) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(m.size()), m.data());
    ToFile("alert", m);
}

void Log::SetListener(Listener listener) { gListener = std::move(listener); }
void Log::SetEnabled(bool enabled) { gEnabled = enabled; }
bool Log::IsEnabled() { return gEnabled; }

void Log::OpenFile(const std::filesystem::path& file) {
    // Waits for a line being written before its file is closed.
    std::lock_guard<std::mutex> lock(gFileMutex);
    if (gFile) std::fclose(gFile);
    gFile = nullptr;
    gFilePath = file;
    if (!file.empty()) gFile = std::fopen(file.c_str(), "a");
}

}  // namespace eng
