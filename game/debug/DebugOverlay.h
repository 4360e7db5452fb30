// The debug overlay of a --debug run, and the debug keys that go with it:
//   F3  the overlay: frame time with a graph of the last five seconds, frames per
//       second, draw calls and triangles, live objects, physics bodies, colliders
//       and contacts, tweens and frame tasks, memory, and the game's last log lines
//   F4  drawing aids: off, then colliders and triggers, then ray casts as well
//   F5  ten more crushable objects on the belt (object stress)
//   F6  a thousand more idle behaviours (CPU stress); F7 takes every stress away
// It is drawn with eng::DebugDraw, so it is no part of the scene: a recording's
// checks never see it, and only the stress it adds on purpose changes the run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace game {

class DebugOverlay : public eng::WorldService {
public:
    enum class Aids { Off, Colliders, CollidersAndRays };

    // Installs the overlay into a world (once): its late-phase step and the log
    // listener. The keys act only where development keys reach the game.
    static DebugOverlay* Install(eng::World& world);
    static DebugOverlay* Current();

    explicit DebugOverlay(eng::World& world);
    ~DebugOverlay() override;

    bool Shown() const { return shown_; }
    void SetShown(bool shown) { shown_ = shown; }
    Aids DrawingAids() const { return aids_; }
    void SetDrawingAids(Aids aids);

    // What one press of the stress keys adds.
    static constexpr int kStressObjects = 10;
    static constexpr int kStressBehaviours = 1000;

    // The read-out, as the overlay writes it (tests read it).
    std::string StatsText() const;
    const std::vector<std::string>& LogLines() const { return log_; }

    // One frame: keys, the frame-time sample, the drawing.
    void Step();

private:
    void Draw();
    void DrawAids();

    eng::World& world_;
    bool shown_ = false;
    Aids aids_ = Aids::Off;
    static constexpr size_t kSamples = 300;  // five seconds at 60 frames per second
    std::array<float, kSamples> frameMs_{};
    std::array<float, kSamples> workMs_{};
    size_t next_ = 0;
    size_t count_ = 0;
    double residentMB_ = 0;
    uint64_t frames_ = 0;
    std::vector<std::string> log_;
    std::vector<eng::Log::Level> logLevels_;
};

}  // namespace game
