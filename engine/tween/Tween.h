// The tween library: values that run from where they are to where they should
// be over a time, on the frame clock.
//
// Index
//   Tween::Move / MoveX..Z, LocalMove / LocalMoveX..Z     position (world, local)
//   Tween::Rotate, LocalRotate (Euler degrees or Quaternion), LocalRotateAround
//   Tween::Scale (Vector3, or Vector2 for x and y only)   local scale
//   Tween::Tint, Tween::Alpha                             colour of any eng::Colored component
//   Tween::Value(from, to, seconds, onValue)              a float handed to a function each step
//   Tween::DelayedCall(seconds, fn)                       a call later, on the same clocks
//   Tween::ShakePosition / ShakeRotation                  random jitter that calms down
//   Tween::PunchPosition / PunchRotation / PunchScale     a jab that swings home
//   Tween::Kill(object, complete), KillAll, IsTweening    cancel by object
//   TweenHandle: SetEase, SetDelay, SetLoops, SetIgnoreTimeScale, SetRelative, From,
//                SetTarget, OnStart, OnUpdate, OnStepComplete, OnComplete, Pause, Play, Kill
//   InstallTweens(World&)                                 the service and its frame step
//
// Usage
//   Tween::LocalMove(part, crushPos, 0.1f).SetEase(Ease::InQuad).OnComplete([this] { Arrive(); });
//   Tween::Value(0, 1, 0.25f, [this](float v) { SetBgmFade(v); }).SetTarget(channel).SetIgnoreTimeScale();
//   Tween::LocalRotateAround(cam, {0, 1, 0}, 0.2f, 0.1f).SetEase(Ease::Shake).SetLoops(2, LoopType::PingPong);
//   Tween::DelayedCall(0.1f, [this] { PlaySeRateCountUp(); }).SetLoops(-1).SetTarget(this);
//   Tween::Kill(gameObject());
//
// Timing. Every tween runs on the clock of its world: scaled tweens advance by
// Time::DeltaTime() (they stop while the time scale is 0), tweens that ignore
// the time scale advance by Time::UnscaledDeltaTime(). All tweens step once a
// frame, in the tween phase (after Update and the frame tasks, before
// LateUpdate). Times are measured from the clock at creation: a tween of d
// seconds after a delay of D, made at clock T, starts (OnStart, start values
// read) in the first step with clock >= T + D and ends (end value, OnComplete)
// in the first step with clock >= T + D + d. The step of the frame a tween is
// made in counts as 0 seconds; tweens made inside the tween step (from a
// callback) wait for the next frame's step. Start values are read when the
// tween starts, after its delay, unless From() gave one.
//
// Targets. A tween of a transform or a tinted component belongs to that
// component's object; Value and DelayedCall belong to whatever SetTarget names.
// Kill(object) and IsTweening(object) go by that object. When the object or
// the component is destroyed (or its Destroy is pending), its tweens end with
// it, silently: no callback runs for a dead object. Tweens keep object ids,
// never pointers they assume alive.
//
// Loops. SetLoops(n) plays the tween n times (-1: forever). Restart jumps back
// to the start each time; PingPong runs forward then backward (two loops make
// one there-and-back, ending at the start); Incremental carries on from where
// the last loop ended. The delay comes once, before the first loop.
//
// Callbacks run in this order within a step: OnStart (once), the value is
// written, OnUpdate, OnStepComplete (each time a loop ends), OnComplete (once,
// at the very end; never after Kill without complete).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

namespace eng {

class Colored;
class Component;
class GameObject;
class Transform;
class World;

enum class LoopType : uint8_t { Restart, PingPong, Incremental };

// A small value naming one tween. It stays safe to keep and to call after the
// tween has ended: it then names nothing and every call does nothing.
class TweenHandle {
public:
    TweenHandle() = default;

    // Ease curve (default Linear).
    TweenHandle& SetEase(Ease ease);
    // Seconds to wait before the tween starts, once.
    TweenHandle& SetDelay(float seconds);
    // Number of plays, -1 for forever; 0 and 1 both play once.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on real time: screen fades, dialog animations, sound fades.
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    // The end value given is an offset from the start value (a rotation in
    // Euler degrees is then not taken the short way: 360 spins once).
    TweenHandle& SetRelative(bool relative = true);
    // The start value, instead of the value found when the tween starts. Must
    // match the tween's value (a float for Value, Alpha and LocalMoveX, ...).
    TweenHandle& From(float value);
    TweenHandle& From(const Vector3& value);
    TweenHandle& From(const Color& value);
    TweenHandle& From(const Quaternion& value);
    // The object the tween belongs to: Kill(object) cancels it and it ends when
    // the object (or the component) is destroyed.
    TweenHandle& SetTarget(GameObject* target);
    TweenHandle& SetTarget(Component* target);

    TweenHandle& OnStart(std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void()> fn);
    TweenHandle& OnStepComplete(std::function<void()> fn);
    TweenHandle& OnComplete(std::function<void()> fn);

    // Paused tweens keep their place and do not count time.
    TweenHandle& Pause();
    TweenHandle& Play();
    // Ends the tween; with `complete` it first jumps to its end value and runs
    // its remaining callbacks (OnStart if it had not started, then OnUpdate,
    // OnStepComplete, OnComplete). Loops without end jump to the end of the loop
    // they are in.
    void Kill(bool complete = false);

    // True while the tween exists and has not ended or been killed.
    bool IsActive() const;
    bool IsPaused() const;
    // Seconds played in the current loop (0 while waiting out the delay).
    float Elapsed() const;
    int CompletedLoops() const;

    uint32_t Index() const { return index_; }
    uint32_t Serial() const { return serial_; }
    explicit operator bool() const { return IsActive(); }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class TweenService;
    TweenHandle(uint32_t index, uint32_t serial) : index_(index), serial_(serial) {}
    uint32_t index_ = 0;
    uint32_t serial_ = 0;  // 0 names nothing
};

// The library's entry points. They act on the current world's tweens; without
// a world (or without the tween service) they log an error and hand back an
// empty handle.
class Tween {
public:
    static TweenHandle Move(Transform* t, const Vector3& to, float seconds);
    static TweenHandle MoveX(Transform* t, float to, float seconds);
    static TweenHandle MoveY(Transform* t, float to, float seconds);
    static TweenHandle MoveZ(Transform* t, float to, float seconds);
    static TweenHandle LocalMove(Transform* t, const Vector3& to, float seconds);
    static TweenHandle LocalMoveX(Transform* t, float to, float seconds);
    static TweenHandle LocalMoveY(Transform* t, float to, float seconds);
    static TweenHandle LocalMoveZ(Transform* t, float to, float seconds);

    // Euler degrees, each axis the short way round (unless SetRelative).
    static TweenHandle Rotate(Transform* t, const Vector3& toEulerDegrees, float seconds);
    static TweenHandle LocalRotate(Transform* t, const Vector3& toEulerDegrees, float seconds);
    // The shortest arc between two orientations.
    static TweenHandle Rotate(Transform* t, const Quaternion& to, float seconds);
    static TweenHandle LocalRotate(Transform* t, const Quaternion& to, float seconds);
    // Turns by `degrees` about `localAxis` (in the object's own frame).
    static TweenHandle LocalRotateAround(Transform* t, const Vector3& localAxis, float degrees, float seconds);

    static TweenHandle Scale(Transform* t, const Vector3& to, float seconds);
    // x and y only; z is left as it is (interface sprites).
    static TweenHandle Scale(Transform* t, const Vector2& to, float seconds);

    // Colour tweens of a component that implements Colored (sprites, labels,
    // mesh renderers). Given an object, its first Colored component is used.
    static TweenHandle Tint(Colored* target, const Color& to, float seconds);
    static TweenHandle Tint(GameObject* target, const Color& to, float seconds);
    // Alpha only; the colour channels are left as they are.
    static TweenHandle Alpha(Colored* target, float to, float seconds);
    static TweenHandle Alpha(GameObject* target, float to, float seconds);

    // A number from `from` to `to`, handed to `onValue` at every step.
    static TweenHandle Value(float from, float to, float seconds, std::function<void(float)> onValue);
    static TweenHandle Value(GameObject* target, float from, float to, float seconds,
                             std::function<void(float)> onValue);
    // Calls `fn` after `seconds`; with SetLoops(n) it calls it every `seconds`,
    // n times (-1: until killed). `fn` is the call's OnStepComplete; give it a
    // SetTarget so that killing the object's tweens cancels it.
    static TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = false);

    // Jitters the local position within +-strength on each axis, `vibrato`
    // shakes a second, calming down and coming home at the end.
    static TweenHandle ShakePosition(Transform* t, float seconds, const Vector3& strength, int vibrato = 10);
    // The same for the local rotation, strength in Euler degrees.
    static TweenHandle ShakeRotation(Transform* t, float seconds, const Vector3& strength, int vibrato = 10);
    // Pushes the local position / rotation (Euler degrees) / scale by `punch`
    // and lets it swing home: `vibrato` swings, `elasticity` 0..1 how far each
    // goes back past the start.
    static TweenHandle PunchPosition(Transform* t, const Vector3& punch, float seconds, int vibrato = 10,
                                     float elasticity = 1);
    static TweenHandle PunchRotation(Transform* t, const Vector3& punchDegrees, float seconds, int vibrato = 10,
                                     float elasticity = 1);
    static TweenHandle PunchScale(Transform* t, const Vector3& punch, float seconds, int vibrato = 10,
                                  float elasticity = 1);

    // Ends every tween of `target` (see TweenHandle::Kill for `complete`).
    // Answers how many it ended.
    static int Kill(GameObject* target, bool complete = false);
    static int Kill(Component* target, bool complete = false);  // its object's tweens
    static int KillAll(bool complete = false);
    static bool IsTweening(GameObject* target);
    static bool IsTweening(Component* target);
    // Tweens that exist and have not ended (delayed calls included).
    static int RunningCount();
};

// Adds the tween service to a world and hooks its step into the tween phase.
void InstallTweens(World& world);

}  // namespace eng
