// Records the run the application is playing (--record FILE): the header when the
// first scene boots, then each frame's time step, window events, screen size,
// calendar-clock jumps and input events, and a check of the state after every
// 60th frame and at the end. See Recording.h for the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Recording.h"

namespace eng {

class World;

class RunRecorder {
public:
    // Null, with the reason in `error`, when the file cannot be written.
    static std::unique_ptr<RunRecorder> Create(const std::filesystem::path& path, std::string* error);
    ~RunRecorder();

    // The run as it starts (before the first frame). Takes the world's input from
    // here on and pins the calendar clock to the header's.
    void Begin(World& world, const RecordingHeader& header);
    void NoteAppEvent(AppEvent event);
    void NoteScreen(int width, int height);
    // Before each frame: a calendar-clock jump when the real clock has run away
    // from the run's (a long pause in the background).
    void BeforeFrame();
    void AfterFrame(float dt, const World& world, const SettingsStore& store);
    // The end check; later frames are not recorded. False when the file could not
    // be written in full.
    bool End(const World& world, const SettingsStore& store);

    bool begun() const { return begun_; }
    uint64_t frames() const { return frames_; }
    const std::filesystem::path& path() const { return writer_->path(); }

private:
    RunRecorder() = default;
    StateCheck Check(const World& world, const SettingsStore& store, bool end);

    std::unique_ptr<RecordingWriter> writer_;
    World* world_ = nullptr;
    RecordedFrame current_;
    std::vector<PrefEntry> lastStore_;
    uint64_t frames_ = 0;
    bool begun_ = false;
    bool ended_ = false;
};

}  // namespace eng
