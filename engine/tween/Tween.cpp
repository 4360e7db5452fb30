/*
 * Creates tweens as records in the current world's TweenService and adjusts them through handles;
 * advancing them is left to the service's Step, which InstallTweens hooks into the frame. A facade
 * call checks its input, has the service create a record, fills in the end value and extras, and
 * returns a handle. Handle methods look the service and the record up again on each call and keep
 * no pointer, so a handle whose tween is gone does nothing. InstallTweens has to run for a world
 * before tweens can be made in it.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Colored.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenService.h"

namespace eng {

namespace {

// Looks up the world at each call, so a handle acts on whichever world is current at that moment,
// not on one it remembers. Null without a world or service, and the callers test for that.
TweenService* Service() {
    World* w = World::Current();
    return w ? w->GetService<TweenService>() : nullptr;
}

// Used where a tween is being created, since a missing service there loses the request. Handle
// methods and queries use the silent Service() instead, because finding nothing is a normal answer
// for them.
TweenService* ServiceOrComplain(const char* what) {
    TweenService* s = Service();
    if (!s) Log::Error(std::string("Tween::") + what + ": no tween service in the current world");
    return s;
}

// Decides which tweens accept From(Vector3). Euler tweens count as vectors because their end value
// is given in degrees per axis; the quaternion forms of the same calls fall under IsRotationKind.
bool IsVectorKind(TweenKind k) {
    switch (k) {
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::Scale:
        case TweenKind::Euler:
        case TweenKind::LocalEuler:
        case TweenKind::ShakePosition:
        case TweenKind::PunchPosition:
        case TweenKind::PunchScale: return true;
        default: return false;
    }
}

// Decides which tweens accept From(Quaternion). LocalRotateAround, shakes and punches of the
// rotation belong here although their end value is stored as degrees: the start they set out from
// is still an orientation.
bool IsRotationKind(TweenKind k) {
    switch (k) {
        case TweenKind::Rotation:
        case TweenKind::LocalRotation:
        case TweenKind::LocalRotateAround:
        case TweenKind::ShakeRotation:
        case TweenKind::PunchRotation: return true;
        default: return false;
    }
}

// Counts the bits of an axis mask, where 1 is x, 2 is y and 4 is z: 7 gives 3, 3 gives 2, 4 gives
// 1.
int AxisCount(uint8_t axes) { return (axes & 1) + ((axes >> 1) & 1) + ((axes >> 2) & 1); }

// Shared start of the transform tweens; `what` serves the error text alone. The meaning of `to`
// depends on the kind: a target for moves, an angle for LocalRotateAround, a strength for shakes
// and punches. On failure the handle is empty, so setters chained onto it are harmless no-ops.
TweenHandle TransformTween(const char* what, TweenKind kind, Transform* t, const Vector4& to, float seconds,
                           uint8_t axes = 7) {
    TweenService* s = ServiceOrComplain(what);
    if (!s) return {};
    if (!t) {
        Log::Error(std::string("Tween::") + what + ": no transform to tween");
        return {};
    }
    TweenHandle h = s->Create(kind, t, seconds);
    // The record is used without a null test, which relies on Create returning a handle that Find
    // can resolve at once.
    TweenRecord* r = s->Find(h);
    r->to = to;
    r->axes = axes;
    return h;
}

Vector4 V4(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
// Quaternions are packed as x, y, z, w; code that unpacks a record must use the same order.
Vector4 V4(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

Colored* FirstColored(GameObject* go) { return go ? go->GetComponent<Colored>() : nullptr; }

TweenHandle ColoredTween(const char* what, TweenKind kind, Colored* target, const Vector4& to, float seconds) {
    TweenService* s = ServiceOrComplain(what);
    if (!s) return {};
    // Colored is not itself a Component, so this is a cast across to the other base of the same
    // object. A null target also gives null, and the message below tells the two cases apart.
    auto* component = dynamic_cast<Component*>(target);
    if (!component) {
        // Only a component can be followed by id; anything else could die under us.
        Log::Error(std::string("Tween::") + what + (target ? ": the tinted thing is not a component" : ": nothing to tint"));
        return {};
    }
    TweenHandle h = s->Create(kind, component, seconds);
    s->Find(h)->to = to;
    return h;
}

}  // namespace

// ---------------------------------------------------------------- handle

#define TWEEN_RECORD_OR_RETURN(ret)          \
    TweenService* svc = Service();           \
    TweenRecord* r = svc ? svc->Find(*this) : nullptr; \
    if (!r) return ret

// As in the other setters, the macro returns early when the tween is gone, and returning *this
// keeps a chain of calls going either way.
TweenHandle& TweenHandle::SetEase(Ease ease) {
    TWEEN_RECORD_OR_RETURN(*this);
    r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    TWEEN_RECORD_OR_RETURN(*this);
    // A delay can change only until the tween has started; later calls are ignored. Negative, NaN
    // and infinite values become 0, so a bad number cannot leave the tween waiting forever.
    if (!r->started) r->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    TWEEN_RECORD_OR_RETURN(*this);
    // Every negative count is folded into -1, the one value that stands for endless.
    r->loops = loops < 0 ? -1 : loops;
    r->loopType = type;
    return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    TWEEN_RECORD_OR_RETURN(*this);
    r->ignoreTimeScale = ignore;
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    TWEEN_RECORD_OR_RETURN(*this);
    r->relative = relative;
    return *this;
}

// Accepts Value and Alpha tweens, plus position and scale tweens limited to one axis.
// MoveY(...).From(2) works, while Move(...).From(2) logs an error and leaves the tween running
// without a given start.
TweenHandle& TweenHandle::From(float value) {
    TWEEN_RECORD_OR_RETURN(*this);
    const bool axis = (r->kind == TweenKind::Position || r->kind == TweenKind::LocalPosition ||
                       r->kind == TweenKind::Scale) &&
                      AxisCount(r->axes) == 1;
    if (r->kind == TweenKind::Value || r->kind == TweenKind::Alpha) {
        r->from.x = value;
    } else if (axis) {
        // The number fills all components, so it is right whichever single axis the mask selects.
        r->from = Vector4(value);
    } else {
        Log::Error("TweenHandle::From(float): this tween does not tween a single number");
        return *this;
    }
    // Marks the start as given, so that it is not read from the subject. The error path returns
    // before this line and so leaves the flag as it was.
    r->hasFrom = true;
    return *this;
}

TweenHandle& TweenHandle::From(const Vector3& value) {
    TWEEN_RECORD_OR_RETURN(*this);
    if (!IsVectorKind(r->kind)) {
        Log::Error("TweenHandle::From(Vector3): this tween does not tween a vector");
        return *this;
    }
    r->from = V4(value);
    r->hasFrom = true;
    return *this;
}

TweenHandle& TweenHandle::From(const Color& value) {
    TWEEN_RECORD_OR_RETURN(*this);
    if (r->kind != TweenKind::Tint) {
        Log::Error("TweenHandle::From(Color): this tween does not tween a colour");
        return *this;
    }
    r->from = {value.r, value.g, value.b, value.a};
    r->hasFrom = true;
    return *this;
}

TweenHandle& TweenHandle::From(const Quaternion& value) {
    TWEEN_RECORD_OR_RETURN(*this);
    if (!IsRotationKind(r->kind)) {
        Log::Error("TweenHandle::From(Quaternion): this tween does not tween a rotation");
        return *this;
    }
    r->from = V4(value);
    r->hasFrom = true;
    return *this;
}

TweenHandle& TweenHandle::SetTarget(GameObject* target) {
    TWEEN_RECORD_OR_RETURN(*this);
    r->target = target ? target->GetInstanceId() : ObjectId{};
    return *this;
}

// Ties the tween to the component's object for Kill and IsTweening, and also to the component
// itself through `link`. Null clears both ties.
TweenHandle& TweenHandle::SetTarget(Component* target) {
    TWEEN_RECORD_OR_RETURN(*this);
    if (!target) {
        r->target = {};
        r->link = {};
        return *this;
    }
    r->target = target->gameObject() ? target->gameObject()->GetInstanceId() : ObjectId{};
    // The subject is already recorded in its own field, so a link is needed only for a different
    // component, such as the script that owns a DelayedCall.
    if (target->GetInstanceId() != r->subject) r->link = target->GetInstanceId();
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    TWEEN_RECORD_OR_RETURN(*this);
    r->onStart = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    TWEEN_RECORD_OR_RETURN(*this);
    r->onUpdate = std::move(fn);
    return *this;
}

// Replaces the stored function rather than adding a second one. On a DelayedCall that slot holds
// the call's own function, so setting this there means the original is no longer called.
TweenHandle& TweenHandle::OnStepComplete(std::function<void()> fn) {
    TWEEN_RECORD_OR_RETURN(*this);
    r->onStep = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    TWEEN_RECORD_OR_RETURN(*this);
    r->onComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::Pause() {
    TWEEN_RECORD_OR_RETURN(*this);
    r->paused = true;
    return *this;
}

TweenHandle& TweenHandle::Play() {
    TWEEN_RECORD_OR_RETURN(*this);
    r->paused = false;
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (TweenService* svc = Service()) svc->Kill(*this, complete);
}

bool TweenHandle::IsActive() const {
    const TweenService* svc = Service();
    return svc && svc->Find(*this) != nullptr;
}

bool TweenHandle::IsPaused() const {
    TWEEN_RECORD_OR_RETURN(false);
    return r->paused;
}

// Gives 0 for an ended tween as well as for one still waiting; IsActive tells them apart.
float TweenHandle::Elapsed() const {
    TWEEN_RECORD_OR_RETURN(0.0f);
    return r->started ? static_cast<float>(r->elapsed) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    TWEEN_RECORD_OR_RETURN(0);
    return r->completed;
}

#undef TWEEN_RECORD_OR_RETURN

// ---------------------------------------------------------------- facade

TweenHandle Tween::Move(Transform* t, const Vector3& to, float s) {
    return TransformTween("Move", TweenKind::Position, t, V4(to), s);
}
// The single-axis forms put the number in all components and let the mask pick one: 1 for x here,
// 2 for y and 4 for z below.
TweenHandle Tween::MoveX(Transform* t, float to, float s) {
    return TransformTween("MoveX", TweenKind::Position, t, Vector4(to), s, 1);
}
TweenHandle Tween::MoveY(Transform* t, float to, float s) {
    return TransformTween("MoveY", TweenKind::Position, t, Vector4(to), s, 2);
}
TweenHandle Tween::MoveZ(Transform* t, float to, float s) {
    return TransformTween("MoveZ", TweenKind::Position, t, Vector4(to), s, 4);
}
TweenHandle Tween::LocalMove(Transform* t, const Vector3& to, float s) {
    return TransformTween("LocalMove", TweenKind::LocalPosition, t, V4(to), s);
}
TweenHandle Tween::LocalMoveX(Transform* t, float to, float s) {
    return TransformTween("LocalMoveX", TweenKind::LocalPosition, t, Vector4(to), s, 1);
}
TweenHandle Tween::LocalMoveY(Transform* t, float to, float s) {
    return TransformTween("LocalMoveY", TweenKind::LocalPosition, t, Vector4(to), s, 2);
}
TweenHandle Tween::LocalMoveZ(Transform* t, float to, float s) {
    return TransformTween("LocalMoveZ", TweenKind::LocalPosition, t, Vector4(to), s, 4);
}

TweenHandle Tween::Rotate(Transform* t, const Vector3& to, float s) {
    return TransformTween("Rotate", TweenKind::Euler, t, V4(to), s);
}
TweenHandle Tween::LocalRotate(Transform* t, const Vector3& to, float s) {
    return TransformTween("LocalRotate", TweenKind::LocalEuler, t, V4(to), s);
}
TweenHandle Tween::Rotate(Transform* t, const Quaternion& to, float s) {
    // A rotation is stored at unit length, so callers may pass a quaternion that has drifted a
    // little from it.
    return TransformTween("Rotate", TweenKind::Rotation, t, V4(glm::normalize(to)), s);
}
TweenHandle Tween::LocalRotate(Transform* t, const Quaternion& to, float s) {
    return TransformTween("LocalRotate", TweenKind::LocalRotation, t, V4(glm::normalize(to)), s);
}
TweenHandle Tween::LocalRotateAround(Transform* t, const Vector3& localAxis, float degrees, float s) {
    // Normalizing an axis of no length would divide by zero and put NaN into the rotation, so it
    // is refused before a tween is made.
    if (glm::length(localAxis) < 1e-6f) {
        Log::Error("Tween::LocalRotateAround: the axis has no length");
        return {};
    }
    TweenHandle h = TransformTween("LocalRotateAround", TweenKind::LocalRotateAround, t, Vector4(degrees), s);
    // TransformTween hands back only a handle, so the record is looked up again to add the axis.
    // If creation failed, the empty handle finds nothing and is returned as it is.
    if (TweenService* svc = Service())
        if (TweenRecord* r = svc->Find(h)) r->axis = glm::normalize(localAxis);
    return h;
}

TweenHandle Tween::Scale(Transform* t, const Vector3& to, float s) {
    return TransformTween("Scale", TweenKind::Scale, t, V4(to), s);
}
TweenHandle Tween::Scale(Transform* t, const Vector2& to, float s) {
    // Mask 3 selects x and y; the 0 in z is filler, not a scale to reach.
    return TransformTween("Scale", TweenKind::Scale, t, Vector4(to.x, to.y, 0, 0), s, 3);
}

TweenHandle Tween::Tint(Colored* target, const Color& to, float s) {
    return ColoredTween("Tint", TweenKind::Tint, target, {to.r, to.g, to.b, to.a}, s);
}
TweenHandle Tween::Tint(GameObject* target, const Color& to, float s) {
    return ColoredTween("Tint", TweenKind::Tint, FirstColored(target), {to.r, to.g, to.b, to.a}, s);
}
TweenHandle Tween::Alpha(Colored* target, float to, float s) {
    return ColoredTween("Alpha", TweenKind::Alpha, target, Vector4(to), s);
}
TweenHandle Tween::Alpha(GameObject* target, float to, float s) {
    return ColoredTween("Alpha", TweenKind::Alpha, FirstColored(target), Vector4(to), s);
}

// Has no subject to read a start from, so both ends are stored here and hasFrom is set. Without a
// SetTarget, no object's death ends it.
TweenHandle Tween::Value(float from, float to, float s, std::function<void(float)> onValue) {
    TweenService* svc = ServiceOrComplain("Value");
    if (!svc) return {};
    TweenHandle h = svc->Create(TweenKind::Value, nullptr, s);
    TweenRecord* r = svc->Find(h);
    r->from = Vector4(from);
    r->to = Vector4(to);
    r->hasFrom = true;
    r->onValue = std::move(onValue);
    return h;
}

TweenHandle Tween::Value(GameObject* target, float from, float to, float s, std::function<void(float)> onValue) {
    // With a null target the tween still runs, but belongs to no object.
    return Value(from, to, s, std::move(onValue)).SetTarget(target);
}

// The function sits in the step callback, so it runs at the end of every loop: 0.1 seconds with
// SetLoops(3) calls it at about 0.1, 0.2 and 0.3.
TweenHandle Tween::DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    TweenService* svc = ServiceOrComplain("DelayedCall");
    if (!svc) return {};
    TweenHandle h = svc->Create(TweenKind::Call, nullptr, seconds);
    TweenRecord* r = svc->Find(h);
    r->onStep = std::move(fn);
    r->ignoreTimeScale = ignoreTimeScale;
    return h;
}

TweenHandle Tween::ShakePosition(Transform* t, float s, const Vector3& strength, int vibrato) {
    TweenHandle h = TransformTween("ShakePosition", TweenKind::ShakePosition, t, V4(strength), s);
    if (TweenService* svc = Service())
        if (TweenRecord* r = svc->Find(h)) r->vibrato = vibrato < 1 ? 1 : vibrato;
    return h;
}

TweenHandle Tween::ShakeRotation(Transform* t, float s, const Vector3& strength, int vibrato) {
    TweenHandle h = TransformTween("ShakeRotation", TweenKind::ShakeRotation, t, V4(strength), s);
    if (TweenService* svc = Service())
        if (TweenRecord* r = svc->Find(h)) r->vibrato = vibrato < 1 ? 1 : vibrato;
    return h;
}

namespace {
// Shared by the three punches. The limits are applied before the values are stored: vibrato 0
// becomes 1 and elasticity 1.5 becomes 1.
TweenHandle Punch(const char* what, TweenKind kind, Transform* t, const Vector3& punch, float s, int vibrato,
                  float elasticity) {
    TweenHandle h = TransformTween(what, kind, t, V4(punch), s);
    if (TweenService* svc = Service())
        if (TweenRecord* r = svc->Find(h)) {
            r->vibrato = vibrato < 1 ? 1 : vibrato;
            r->elasticity = Mathf::Clamp01(elasticity);
        }
    return h;
}
}  // namespace

TweenHandle Tween::PunchPosition(Transform* t, const Vector3& punch, float s, int vibrato, float elasticity) {
    return Punch("PunchPosition", TweenKind::PunchPosition, t, punch, s, vibrato, elasticity);
}
TweenHandle Tween::PunchRotation(Transform* t, const Vector3& punch, float s, int vibrato, float elasticity) {
    return Punch("PunchRotation", TweenKind::PunchRotation, t, punch, s, vibrato, elasticity);
}
TweenHandle Tween::PunchScale(Transform* t, const Vector3& punch, float s, int vibrato, float elasticity) {
    return Punch("PunchScale", TweenKind::PunchScale, t, punch, s, vibrato, elasticity);
}

int Tween::Kill(GameObject* target, bool complete) {
    TweenService* svc = Service();
    return svc && target ? svc->KillTarget(target->GetInstanceId(), complete) : 0;
}

// Works on the whole object: tweens that belong to its other components end too, not just those of
// `target`.
int Tween::Kill(Component* target, bool complete) { return Kill(target ? target->gameObject() : nullptr, complete); }

int Tween::KillAll(bool complete) {
    TweenService* svc = Service();
    return svc ? svc->KillAll(complete) : 0;
}

bool Tween::IsTweening(GameObject* target) {
    const TweenService* svc = Service();
    return svc && target && svc->IsTweening(target->GetInstanceId());
}

bool Tween::IsTweening(Component* target) { return IsTweening(target ? target->gameObject() : nullptr); }

int Tween::RunningCount() {
    const TweenService* svc = Service();
    return svc ? svc->RunningCount() : 0;
}

void InstallTweens(World& world) {
    // The world takes ownership of the service, and the step below captures the plain pointer, so
    // the service must stay in the world for as long as that system can run.
    TweenService* service = world.AddService(std::make_unique<TweenService>(world));
    world.AddSystem(FramePhase::Tweens, [service] { service->Step(); });
}

}  // namespace eng
