// The publisher's SDK as the game sees it: a ready listener, an initialise call
// and level events. The real SDK is not part of the game; this local stand-in
// reports ready on the next frame (setting "publisher_ready_delay", seconds of
// real time, default 0, lets tests make it slower) and appends every level event as one JSON line
//   {"time": "2026-12-23T05:06:07Z", "event": "level_started", "level": 3}
// to analytics.jsonl in the data folder, so a player or tester can see what the
// game reported.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/scene/World.h"

namespace eng {

class PublisherSdk : public WorldService {
public:
    explicit PublisherSdk(World& world);

    // The service of the current world (null outside a world).
    static PublisherSdk* Current();

    void SetReadyListener(std::function<void()> listener);
    // Starts the SDK; the ready listener runs once, on a later frame.
    void Initialize();
    bool IsReady() const { return ready_; }
    bool IsInitialized() const { return initialized_; }

    void LevelStarted(int level) { Record("level_started", level); }
    void LevelCompleted(int level) { Record("level_completed", level); }
    void LevelFailed(int level) { Record("level_failed", level); }
    // A skin became the player's: bought in the shop (true) or given for a video.
    void SkinOpened(bool bought);

    // Where events go; empty: nowhere (tests with an in-memory store).
    void SetAnalyticsFile(std::filesystem::path file) { analyticsFile_ = std::move(file); }
    const std::filesystem::path& AnalyticsFile() const { return analyticsFile_; }
    int EventCount() const { return events_; }
    // The name of the last event reported ("level_started", "skin_opened", ...).
    const std::string& LastEvent() const { return lastEvent_; }

private:
    void Record(const char* event, int level);
    // Counts the event and appends its line (JSON text) to the file.
    void Append(const char* event, const std::string& line);

    World& world_;
    std::function<void()> listener_;
    std::filesystem::path analyticsFile_;
    bool initialized_ = false;
    bool ready_ = false;
    int events_ = 0;
    std::string lastEvent_;
    bool warned_ = false;
};

}  // namespace eng
