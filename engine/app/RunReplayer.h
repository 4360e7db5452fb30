// Plays a recording back (--replay FILE): each frame takes the recorded time
// step, window events, screen size and calendar-clock jumps, and its input events
// replace whatever the platform sent, so they reach the game through the same
// input path as when they were recorded. After every recorded check the state is
// compared; the first difference stops the replay and says which values differ.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Recording.h"

namespace eng {

class World;

struct ReplayResult {
    enum class Status { Running, Identical, Differs };
    Status status = Status::Running;
    uint64_t frames = 0;       // frames replayed
    uint64_t storeDigest = 0;  // of the store after the last one
    std::string report;        // "replay: identical, ..." or "replay: differs at frame ..." and its lines
};

class RunReplayer {
public:
    explicit RunReplayer(std::shared_ptr<const Recording> recording);
    ~RunReplayer();

    const Recording& recording() const { return *recording_; }
    // Takes the world's input from here on and pins the calendar clock.
    void Begin(World& world);
    // The next frame's time step and window events; false when the recording has
    // no more frames (the replay is over).
    bool BeforeFrame(float* dt, std::vector<AppEvent>* app, int* screenWidth, int* screenHeight);
    // Compares the state when the recording checked it after this frame; false
    // once it differs (the replay is over).
    bool AfterFrame(const World& world, const SettingsStore& store);
    // The verdict, once the run has stopped (for whatever reason).
    const ReplayResult& Finish(const World& world, const SettingsStore& store);
    const ReplayResult& result() const { return result_; }

private:
    bool Compare(const StateCheck& check, const World& world, const SettingsStore& store);

    std::shared_ptr<const Recording> recording_;
    World* world_ = nullptr;
    size_t next_ = 0;       // the next frame to play
    size_t nextCheck_ = 0;  // the next check to compare
    std::vector<InputEvent> pending_;
    std::map<std::string, PrefEntry> expected_;  // the store as the recording saw it
    ReplayResult result_;
};

}  // namespace eng
