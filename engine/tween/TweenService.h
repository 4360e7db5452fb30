// The tweens of one world and their frame step. Game code goes through the
// Tween facade (Tween.h); this is the store behind it.
//
// Records live in a deque (stable addresses while callbacks make new tweens)
// and are named by slot index + a serial that is never reused, so a stale
// handle, even one from another world, names nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

namespace eng {

enum class TweenKind : uint8_t {
    Call,
    Value,
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    Euler,
    LocalEuler,
    LocalRotateAround,
    Scale,
    Tint,
    Alpha,
    ShakePosition,
    ShakeRotation,
    PunchPosition,
    PunchRotation,
    PunchScale,
};

struct TweenRecord {
    uint32_t serial = 0;  // 0: a free slot
    TweenKind kind = TweenKind::Call;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    uint8_t axes = 7;  // bit 0 x, 1 y, 2 z: which axes a vector tween writes
    bool ignoreTimeScale = false;
    bool relative = false;
    bool hasFrom = false;
    bool started = false;
    bool paused = false;
    bool done = false;
    bool backwards = false;  // a ping-pong loop on its way back
    int loops = 1;
    int completed = 0;  // loops finished
    int vibrato = 10;
    float elasticity = 1;
    float duration = 0;
    float delay = 0;
    double waited = 0;   // seconds of the delay gone by
    double elapsed = 0;  // seconds into the current loop
    uint64_t createdFrame = 0;
    ObjectId subject;  // the component written to (a Transform or a Colored component)
    ObjectId target;   // the GameObject the tween belongs to
    ObjectId link;     // a component named by SetTarget; the tween ends with it
    Colored* colored = nullptr;  // the subject seen as Colored; read only while the subject lives
    Vector3 axis{0, 0, 1};
    Vector4 from{0}, to{0}, start{0}, end{0};
    std::function<void()> onStart, onUpdate, onStep, onComplete;
    std::function<void(float)> onValue;
};

class TweenService : public WorldService {
public:
    explicit TweenService(World& world) : world_(world) {}

    // A new tween of `kind` writing to `subject` (null for Value and calls).
    TweenHandle Create(TweenKind kind, Component* subject, float seconds);
    TweenRecord* Find(TweenHandle h);
    const TweenRecord* Find(TweenHandle h) const;

    // One frame of every tween (the tween phase).
    void Step();

    void Kill(TweenHandle h, bool complete);
    int KillTarget(ObjectId target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(ObjectId target) const;
    int RunningCount() const;

private:
    bool Alive(const TweenRecord& r) const;
    bool StillRunning(uint32_t index, uint32_t serial) const;
    void Begin(TweenRecord& r);
    void Apply(TweenRecord& r, float t);
    void NextLoop(TweenRecord& r);
    void StepOne(uint32_t index, uint64_t frame, double scaledDt, double realDt);
    void CompleteNow(uint32_t index);
    // Ends the tweens of a snapshot that still live; answers how many.
    int EndAll(const std::vector<TweenHandle>& handles, bool complete);
    void Sweep();

    World& world_;
    std::deque<TweenRecord> records_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;    // slots in creation order
    std::vector<uint32_t> incoming_;  // made during a step; join after it
    bool stepping_ = false;
    int depth_ = 0;  // walks and callbacks under way: no sweeping until they end
    bool dirty_ = false;  // some record is done and waits for the sweep
};

}  // namespace eng
