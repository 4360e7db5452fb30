/*
 * Keeps a world's tweens in reusable slots and moves them along once per frame. Create fills a
 * slot, Step hands the frame's time to StepOne, and that calls Begin when the delay is over, Apply
 * to write the value and NextLoop between loops. Killing with completion takes the same path in
 * one go through CompleteNow. Callbacks may create tweens, kill them or destroy their objects in
 * the middle of this, so an ended tween is just marked done, and Sweep frees its slot once depth_
 * is back at zero.
 */
#include "engine/tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Faults.h"
#include "engine/scene/Colored.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {

// Frame clocks are sums of float steps: a mark reached within a microsecond
// counts as reached, so six frames of 1/60 s end a 0.1 s tween (as with waits).
constexpr double kSlack = 1e-6;

uint32_t gNextSerial = 1;  // process-wide, so handles of another world never match

Vector3 V3(const Vector4& v) { return {v.x, v.y, v.z}; }
Vector4 V4(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
// The constructor takes w first, while the Vector4 form keeps it last.
Quaternion Q(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
Vector4 V4(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Color C(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
Vector4 V4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Takes the axes whose bit is set from value and the others from base: axes 5 (bits 0 and 2) gives
// value.x, base.y, value.z.
Vector3 Masked(Vector3 base, const Vector3& value, uint8_t axes) {
    if (axes & 1) base.x = value.x;
    if (axes & 2) base.y = value.y;
    if (axes & 4) base.z = value.z;
    return base;
}

// Same numbers for the same tween and shake, whatever else draws random
// numbers: a shake never disturbs the game's seeded sequence.
float Hash01(uint64_t seed) {
    seed += 0x9E3779B97F4A7C15ull;
    seed = (seed ^ (seed >> 30)) * 0xBF58476D1CE4E5B9ull;
    seed = (seed ^ (seed >> 27)) * 0x94D049BB133111EBull;
    seed ^= seed >> 31;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
    return static_cast<float>(seed >> 40) / static_cast<float>(1ull << 24);
}

// With vibrato 10 and 0.5 s there are 5 shakes and 6 segments: t = 0.25 gives x = 1.5, so the
// offset is halfway between points 1 and 2. Reach falls from 1 at point 1 to 0.2 at point 5.
Vector3 ShakeOffset(const TweenRecord& r, float t) {
    // Points: home, `shakes` random points of shrinking reach, home again.
    const int shakes = std::max(1, static_cast<int>(std::lround(static_cast<double>(r.vibrato) * r.duration)));
    const int segments = shakes + 1;
    const float x = Mathf::Clamp01(t) * static_cast<float>(segments);
    // At t = 1, x equals segments; capping k makes f = 1 in the last segment, which lands on the
    // zero offset at home.
    const int k = std::min(static_cast<int>(x), segments - 1);
    const float f = x - static_cast<float>(k);
    auto point = [&](int i) -> Vector3 {
        if (i <= 0 || i >= segments) return Vector3(0);
        const float reach = 1.0f - static_cast<float>(i - 1) / static_cast<float>(shakes);
        // The serial fills the high half and the point index sits above two bits left for the
        // axis, so the three axes draw different numbers. The points are recomputed alike in each
        // frame and loop, so none need storing.
        const uint64_t base = (uint64_t(r.serial) << 32) | (uint64_t(i) << 2);
        const Vector3 dir(Hash01(base) * 2 - 1, Hash01(base | 1) * 2 - 1, Hash01(base | 2) * 2 - 1);
        return V3(r.to) * dir * reach;
    };
    return glm::mix(point(k), point(k + 1), f);
}

// The subject of a transform tween; tinted subjects are reached through `colored`.
Transform* SubjectTransform(const TweenRecord& r) {
    // Begin and Apply use the result unchecked for the transform kinds, so Alive must have held
    // just before they run.
    if (r.colored || !r.subject.IsValid()) return nullptr;
    return static_cast<Transform*>(ObjectDB::Get(r.subject));
}

}  // namespace

TweenHandle TweenService::Create(TweenKind kind, Component* subject, float seconds) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    TweenRecord& r = records_[index];
    // The reset drops whatever the slot's last tween left behind, and the new serial turns old
    // handles to this slot stale.
    r = TweenRecord{};
    r.serial = gNextSerial++;
    // On wrap-around zero is skipped, because it marks a free slot and Find refuses it.
    if (gNextSerial == 0) gNextSerial = 1;
    r.kind = kind;
    // Negative, NaN and infinite lengths become 0, which StepOne plays once, straight to the end
    // value.
    r.duration = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    r.createdFrame = world_.time().frameCount;
    if (subject) {
        r.subject = subject->GetInstanceId();
        if (GameObject* go = subject->gameObject()) r.target = go->GetInstanceId();
        r.colored = dynamic_cast<Colored*>(subject);
    }
    (stepping_ ? incoming_ : active_).push_back(index);
    return TweenHandle(index, r.serial);
}

// Done tweens are not found either, though their slot is still occupied until the sweep.
TweenRecord* TweenService::Find(TweenHandle h) {
    if (h.serial_ == 0 || h.index_ >= records_.size()) return nullptr;
    TweenRecord& r = records_[h.index_];
    return r.serial == h.serial_ && !r.done ? &r : nullptr;
}

const TweenRecord* TweenService::Find(TweenHandle h) const {
    return const_cast<TweenService*>(this)->Find(h);
}

bool TweenService::Alive(const TweenRecord& r) const {
    auto componentAlive = [](ObjectId id, ObjectId* owner) {
        // An unset id counts as alive, so a tween with no subject or no link is not ended for
        // lacking one.
        if (!id.IsValid()) return true;
        auto* c = static_cast<Component*>(ObjectDB::Get(id));
        if (!c || c->IsDestroyPending() || !c->gameObject() || c->gameObject()->IsDestroyPending()) return false;
        if (owner) *owner = c->gameObject()->GetInstanceId();
        return true;
    };
    ObjectId subjectOwner;
    if (!componentAlive(r.subject, &subjectOwner) || !componentAlive(r.link, nullptr)) return false;
    if (r.target.IsValid() && r.target != subjectOwner) {  // usually the subject's own object: checked above
        auto* go = static_cast<GameObject*>(ObjectDB::Get(r.target));
        if (!go || go->IsDestroyPending()) return false;
    }
    return true;
}

// Asked after callbacks, which may have killed the tween or destroyed its object. The serial shows
// that the slot still holds the same tween.
bool TweenService::StillRunning(uint32_t index, uint32_t serial) const {
    const TweenRecord& r = records_[index];
    return r.serial == serial && !r.done && Alive(r);
}

// --------------------------------------------------------------- values

void TweenService::Begin(TweenRecord& r) {
    Transform* t = SubjectTransform(r);
    switch (r.kind) {
        case TweenKind::Call: return;
        case TweenKind::Value:
        case TweenKind::Alpha: {
            const float s = r.hasFrom ? r.from.x : (r.kind == TweenKind::Alpha ? r.colored->GetColor().a : 0.0f);
            r.start.x = s;
            r.end.x = r.relative ? s + r.to.x : r.to.x;
            return;
        }
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::Scale: {
            const Vector3 now = r.kind == TweenKind::Position        ? t->Position()
                                : r.kind == TweenKind::LocalPosition ? t->LocalPosition()
                                                                     : t->LocalScale();
            // With axes 1, a current value of (5, 2, 0) and from.x = 1, the start is (1, 2, 0). A
            // relative to.x of 3 then makes the end (4, 2, 0).
            const Vector3 s = r.hasFrom ? Masked(now, V3(r.from), r.axes) : now;
            r.start = V4(s);
            r.end = V4(Masked(s, r.relative ? s + V3(r.to) : V3(r.to), r.axes));
            return;
        }
        case TweenKind::Euler:
        case TweenKind::LocalEuler: {
            const Vector3 s = r.hasFrom ? V3(r.from) : (r.kind == TweenKind::Euler ? t->EulerAngles() : t->LocalEulerAngles());
            Vector3 e = s + V3(r.to);
            // An absolute target is restated as start plus the angle difference: if DeltaAngle
            // gives 20 for 350 to 10, the end is 370 and the mix runs on through 360. Relative
            // turns skip this, so 720 stays two full turns.
            if (!r.relative)
                for (int i = 0; i < 3; ++i) e[i] = s[i] + Mathf::DeltaAngle(s[i], r.to[i]);
            r.start = V4(s);
            r.end = V4(e);
            return;
        }
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            const Quaternion s = r.hasFrom ? Q(r.from) : (r.kind == TweenKind::Rotation ? t->Rotation() : t->LocalRotation());
            r.start = V4(s);
            // Multiplying on the right applies a relative turn about the axes of the start
            // rotation, not those of the world or parent.
            r.end = V4(r.relative ? s * Q(r.to) : Q(r.to));
            return;
        }
        case TweenKind::LocalRotateAround:
        case TweenKind::ShakeRotation:
        case TweenKind::PunchRotation:
            // Just the start is needed here and in the shakes and punches below: Apply builds the
            // offset from r.to on every write.
            r.start = V4(r.hasFrom ? Q(r.from) : t->LocalRotation());
            return;
        case TweenKind::ShakePosition:
        case TweenKind::PunchPosition:
            r.start = V4(r.hasFrom ? V3(r.from) : t->LocalPosition());
            return;
        case TweenKind::PunchScale:
            r.start = V4(r.hasFrom ? V3(r.from) : t->LocalScale());
            return;
        case TweenKind::Tint: {
            const Color s = r.hasFrom ? C(r.from) : r.colored->GetColor();
            r.start = V4(s);
            r.end = r.relative ? V4(s) + r.to : r.to;
            return;
        }
    }
}

// Writes the value at progress t of the current loop, where 1 is the loop's end. Begin must have
// run, since start and end come from there.
void TweenService::Apply(TweenRecord& r, float t) {
    // Flipped before easing, so the way back retraces the same curve: t = 0.25 going back shows
    // what 0.75 showed going out.
    const float p = r.backwards ? 1 - t : t;
    const float e = EaseValue(r.ease, p);
    Transform* tr = SubjectTransform(r);
    const Vector4 mixed = r.start + (r.end - r.start) * e;
    switch (r.kind) {
        case TweenKind::Call: return;
        case TweenKind::Value:
            if (r.onValue) r.onValue(mixed.x);
            return;
        case TweenKind::Position:
            // With some axes masked out, their present values are read again at each write, so
            // other code or another tween can move them meanwhile.
            tr->SetPosition(r.axes == 7 ? V3(mixed) : Masked(tr->Position(), V3(mixed), r.axes));
            return;
        case TweenKind::LocalPosition:
            tr->SetLocalPosition(r.axes == 7 ? V3(mixed) : Masked(tr->LocalPosition(), V3(mixed), r.axes));
            return;
        case TweenKind::Scale:
            tr->SetLocalScale(r.axes == 7 ? V3(mixed) : Masked(tr->LocalScale(), V3(mixed), r.axes));
            return;
        case TweenKind::Euler: tr->SetEulerAngles(V3(mixed)); return;
        case TweenKind::LocalEuler: tr->SetLocalEulerAngles(V3(mixed)); return;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            // Mixing quaternion components directly would change their length and turn at an
            // uneven speed; slerp follows the arc.
            const Quaternion q = glm::normalize(glm::slerp(Q(r.start), Q(r.end), e));
            if (r.kind == TweenKind::Rotation)
                tr->SetRotation(q);
            else
                tr->SetLocalRotation(q);
            return;
        }
        case TweenKind::LocalRotateAround:
            // Built from the angle itself, so several turns play out in full, which a slerp
            // between two end rotations could not show.
            tr->SetLocalRotation(glm::normalize(Q(r.start) * AngleAxis(r.to.x * e, r.axis)));
            return;
        case TweenKind::ShakePosition: tr->SetLocalPosition(V3(r.start) + ShakeOffset(r, e)); return;
        case TweenKind::ShakeRotation:
            tr->SetLocalRotation(glm::normalize(Q(r.start) * EulerToQuat(ShakeOffset(r, e))));
            return;
        case TweenKind::PunchPosition:
            tr->SetLocalPosition(V3(r.start) + V3(r.to) * PunchCurve(e, r.vibrato, r.elasticity));
            return;
        case TweenKind::PunchRotation:
            tr->SetLocalRotation(
                glm::normalize(Q(r.start) * EulerToQuat(V3(r.to) * PunchCurve(e, r.vibrato, r.elasticity))));
            return;
        case TweenKind::PunchScale:
            tr->SetLocalScale(V3(r.start) + V3(r.to) * PunchCurve(e, r.vibrato, r.elasticity));
            return;
        case TweenKind::Tint: r.colored->SetColor(C(mixed)); return;
        case TweenKind::Alpha: {
            // The colour is read afresh so that changes made to red, green and blue during the
            // fade survive.
            Color c = r.colored->GetColor();
            c.a = mixed.x;
            r.colored->SetColor(c);
            return;
        }
    }
}

// Prepares the record for its next loop. Restart needs nothing, ping-pong flips direction, and
// incremental moves the range on by its own length.
void TweenService::NextLoop(TweenRecord& r) {
    switch (r.loopType) {
        case LoopType::Restart: return;
        case LoopType::PingPong: r.backwards = !r.backwards; return;
        case LoopType::Incremental: break;
    }
    switch (r.kind) {
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            // This is the turn from start to end seen from start; applied again after end, it
            // gives the next loop's target.
            const Quaternion step = glm::inverse(Q(r.start)) * Q(r.end);
            r.start = r.end;
            r.end = V4(glm::normalize(Q(r.end) * step));
            return;
        }
        case TweenKind::LocalRotateAround:
            r.start = V4(glm::normalize(Q(r.start) * AngleAxis(r.to.x, r.axis)));
            return;
        case TweenKind::Call:
        case TweenKind::ShakePosition:
        case TweenKind::ShakeRotation:
        case TweenKind::PunchPosition:
        case TweenKind::PunchRotation:
        case TweenKind::PunchScale:
            return;  // these come home every loop: nothing to carry on from
        default: {
            // A loop from 0 to 3 is followed by 3 to 6, then 6 to 9. Axes left out of the mask
            // have a zero difference and stay put.
            const Vector4 d = r.end - r.start;
            r.start = r.end;
            r.end += d;
            return;
        }
    }
}

// ------------------------------------------------------------------ step

void TweenService::Step() {
    const TimeState& clock = world_.time();
    const uint64_t frame = clock.frameCount;
    const double scaled = clock.deltaTime;
    const double real = clock.unscaledDeltaTime;
    // While this is set, Create puts new tweens on incoming_, so the walk below does not reach
    // them in this frame.
    stepping_ = true;
    // Holds back Sweep, which a Kill inside a callback would otherwise run, compacting active_
    // under this loop.
    depth_++;
    for (size_t i = 0; i < active_.size(); ++i) {
        const uint32_t index = active_[i];
        // A tween whose callback throws is over: it would only throw again.
        if (!Faults::Guard("a tween callback", [&] { StepOne(index, frame, scaled, real); })) {
            records_[index].done = true;
            dirty_ = true;
        }
    }
    depth_--;
    stepping_ = false;
    Sweep();
}

// Advances one tween: delay, start, time, value, then callbacks. The order matters, as callbacks
// see the value already written.
void TweenService::StepOne(uint32_t index, uint64_t frame, double scaledDt, double realDt) {
    TweenRecord& r = records_[index];
    if (r.done) return;
    if (!Alive(r)) {
        r.done = dirty_ = true;
        return;
    }
    if (r.paused) return;
    const uint32_t serial = r.serial;
    // A tween gets no time in the frame that created it, because that frame's delta passed before
    // it existed.
    double dt = r.createdFrame == frame ? 0.0 : (r.ignoreTimeScale ? realDt : scaledDt);

    if (!r.started) {
        r.waited += dt;
        if (r.waited + kSlack < r.delay) return;
        // Time beyond the delay is carried into the first loop: a delay of 0.5 with 0.52 waited
        // starts 0.02 s in. The max covers a delay that ended within the slack.
        dt = std::max(0.0, r.waited - r.delay);
        r.started = true;
        Begin(r);
        if (r.onStart) {
            r.onStart();
            if (!StillRunning(index, serial)) return;
        }
    }

    r.elapsed += dt;
    bool finished = false;
    bool turning = false;  // a loop ended in this step; the next one begins after the write
    int steps = 0;
    const int plays = std::max(1, r.loops < 0 ? 1 : r.loops);
    if (r.duration <= 0) {
        finished = true;  // a zero-length tween cannot loop: it plays once
    } else {
        // One long step may cross several loops. With duration 1, 3 loops and elapsed 2.5, two
        // loops end, elapsed becomes 0.5 and steps 2; the second loop's end value is written and
        // onStep runs twice.
        while (r.elapsed + kSlack >= r.duration) {
            if (turning) NextLoop(r);
            turning = false;
            // A negative loop count fails this test, so such a tween runs until it is killed or
            // its object goes.
            if (r.loops >= 0 && r.completed + 1 >= plays) {
                finished = true;
                break;
            }
            // The slack can end a loop slightly early, and the clamp keeps elapsed from going
            // below zero.
            r.elapsed = std::max(0.0, r.elapsed - r.duration);
            r.completed++;
            steps++;
            turning = true;
        }
    }

    // The step in which a loop ends writes that loop's end value exactly (a
    // ping-pong shows both of its ends); the time past it counts in the next loop.
    Apply(r, finished || turning ? 1.0f : static_cast<float>(r.elapsed / r.duration));
    // Must follow Apply, which still needs the ended loop's range and direction.
    if (turning) NextLoop(r);
    // Only value tweens and tinted components run code of their own when written.
    const bool ranCode = r.kind == TweenKind::Value || r.kind == TweenKind::Tint || r.kind == TweenKind::Alpha;
    if (ranCode && !StillRunning(index, serial)) return;
    if (r.onUpdate) {
        r.onUpdate();
        if (!StillRunning(index, serial)) return;
    }
    for (int k = 0; k < steps; ++k) {
        if (!r.onStep) break;
        r.onStep();
        if (!StillRunning(index, serial)) return;
    }
    if (!finished) return;
    r.completed = plays;
    // Set before the last callbacks, so a Kill from inside them finds nothing and cannot complete
    // the tween twice.
    r.done = dirty_ = true;
    if (r.onStep) {
        r.onStep();
        // StillRunning would fail here because done is already set, so just the objects are
        // checked.
        if (!Alive(records_[index])) return;
    }
    if (r.onComplete) r.onComplete();
}

// Jumps to the final value, skipping any delay left. onStart runs if it has not yet, and onStep
// runs once however many loops are skipped.
void TweenService::CompleteNow(uint32_t index) {
    TweenRecord& r = records_[index];
    if (r.done) return;
    const uint32_t serial = r.serial;
    if (!Alive(r)) {
        r.done = dirty_ = true;
        return;
    }
    if (!r.started) {
        r.started = true;
        Begin(r);
        if (r.onStart) {
            r.onStart();
            if (!StillRunning(index, serial)) return;
        }
    }
    // The skipped loops still have to shift or flip the range. A ping-pong of 2 loops is flipped
    // once, so the write below lands on its start value; an endless tween ends with its current
    // loop.
    if (r.loops >= 0)
        while (r.completed + 1 < std::max(1, r.loops)) {
            r.completed++;
            NextLoop(r);
        }
    Apply(r, 1.0f);
    if (!StillRunning(index, serial)) return;
    if (r.onUpdate) {
        r.onUpdate();
        if (!StillRunning(index, serial)) return;
    }
    r.completed++;
    r.done = dirty_ = true;
    if (r.onStep) {
        r.onStep();
        if (!Alive(records_[index])) return;
    }
    if (r.onComplete) r.onComplete();
}

// Frees the slots of done tweens and lets those made during a step join the walk.
void TweenService::Sweep() {
    if (depth_ > 0) return;  // a walk or a callback is under way
    // Callbacks are let go only once the lists are consistent: what they hold
    // may call back into the library as it is destroyed.
    std::vector<TweenRecord> graveyard;
    if (dirty_) {
        dirty_ = false;
        size_t keep = 0;
        for (uint32_t index : active_) {
            TweenRecord& r = records_[index];
            if (r.done) {
                // The callbacks move out with the record and are destroyed when graveyard goes out
                // of scope, at the end of this function.
                graveyard.push_back(std::move(r));
                r = TweenRecord{};
                free_.push_back(index);
            } else {
                // Survivors slide down in place, which keeps creation order.
                active_[keep++] = index;
            }
        }
        active_.resize(keep);
    }
    active_.insert(active_.end(), incoming_.begin(), incoming_.end());
    incoming_.clear();
}

// ------------------------------------------------------------ cancelling

void TweenService::Kill(TweenHandle h, bool complete) {
    TweenRecord* r = Find(h);
    if (!r) return;
    // Keeps a Kill made by one of the completion callbacks from sweeping this record away while
    // CompleteNow is still using it.
    depth_++;
    if (complete)
        CompleteNow(h.index_);
    else
        r->done = dirty_ = true;
    depth_--;
    Sweep();
}

int TweenService::KillTarget(ObjectId target, bool complete) {
    // An unset id would otherwise match the tweens that belong to no object.
    if (!target.IsValid()) return 0;
    // A snapshot: completing may make new tweens (for this target too; those stay).
    std::vector<TweenHandle> matches;
    for (const auto* list : {&active_, &incoming_})
        for (uint32_t index : *list)
            if (const TweenRecord& r = records_[index]; !r.done && r.target == target)
                matches.push_back(TweenHandle(index, r.serial));
    return EndAll(matches, complete);
}

int TweenService::KillAll(bool complete) {
    std::vector<TweenHandle> all;
    for (const auto* list : {&active_, &incoming_})
        for (uint32_t index : *list)
            if (!records_[index].done) all.push_back(TweenHandle(index, records_[index].serial));
    return EndAll(all, complete);
}

int TweenService::EndAll(const std::vector<TweenHandle>& handles, bool complete) {
    int n = 0;
    depth_++;
    for (TweenHandle h : handles) {
        // Looked up again because completing an earlier tween may have ended this one, which then
        // is not counted.
        TweenRecord* r = Find(h);
        if (!r) continue;
        n++;
        if (complete)
            CompleteNow(h.index_);
        else
            r->done = dirty_ = true;
    }
    depth_--;
    Sweep();
    return n;
}

// Alive is asked as well, since a tween whose object has gone is marked done no sooner than its
// next step. Paused and delayed tweens count as tweening.
bool TweenService::IsTweening(ObjectId target) const {
    if (!target.IsValid()) return false;
    for (const auto* list : {&active_, &incoming_})
        for (uint32_t index : *list)
            if (const TweenRecord& r = records_[index]; !r.done && r.target == target && Alive(r)) return true;
    return false;
}

int TweenService::RunningCount() const {
    int n = 0;
    for (const auto* list : {&active_, &incoming_})
        for (uint32_t index : *list)
            if (const TweenRecord& r = records_[index]; !r.done && Alive(r)) n++;
    return n;
}

}  // namespace eng
