/*
 * Drives a transform from procedural clips through a state machine. Each Step tries the
 * transitions, moves the clip clock, fires an end event for a boundary crossed, then samples the
 * clip, blends it with the pose held when the state was entered and writes the result on top of a
 * rest pose captured at the first write. Parameter and state changes bump a shared counter, and
 * TryTransitions skips its search while a cached "none fires" still matches it. Code that alters
 * what a transition looks at must therefore bump that counter too.
 */
#include "engine/render/Animator.h"

#include <cstring>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace eng {

namespace {
constexpr float kTau = 2.0f * Mathf::PI;

// Starts fast and settles slowly: 0 gives 0, 0.5 gives 0.75 and 1 gives 1.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

// Angles are mixed per axis in degrees, not as quaternions: halfway from 300 to 0 is 150.
AnimationPose LerpPose(const AnimationPose& a, const AnimationPose& b, float t) {
    return {Lerp(a.position, b.position, t), Lerp(a.euler, b.euler, t), Lerp(a.scale, b.scale, t)};
}
}  // namespace

// These factories fill the struct by position, so reordering the members of AnimationClip breaks
// them.
AnimationClip AnimationClip::Idle(float length) { return {ClipKind::IdleBob, length, true, 1.0f, 0, {}, {}}; }
AnimationClip AnimationClip::Walk(float length) { return {ClipKind::Walk, length, true, 1.0f, 0, {}, {}}; }
AnimationClip AnimationClip::Sit(float length) { return {ClipKind::Sit, length, false, 1.0f, 0, {}, {}}; }
AnimationClip AnimationClip::Action(float length, std::string endEvent) {
    return {ClipKind::Action, length, false, 1.0f, 0, std::move(endEvent), {}};
}
AnimationClip AnimationClip::Dance(int variant, float length) {
    return {ClipKind::Dance, length, true, 1.0f, variant, {}, {}};
}

AnimationPose SampleClip(const AnimationClip& c, float t) {
    AnimationPose p;
    const float a = c.amplitude;
    const float s = std::sin(t * kTau);
    switch (c.kind) {
        case ClipKind::None:
            break;
        case ClipKind::IdleBob:
            // A slow breath: a small rise and a matching stretch.
            p.position.y = 0.04f * a * (0.5f - 0.5f * std::cos(t * kTau));
            p.scale = {1 - 0.015f * a * s, 1 + 0.03f * a * s, 1 - 0.015f * a * s};
            break;
        case ClipKind::Walk:
            // Two steps per cycle: a hop each, a sway from side to side, leaning in.
            p.position.y = 0.07f * a * std::fabs(std::sin(t * kTau));
            // The roll follows the signed sine while the hop uses its absolute value, so the hops
            // at t = 0.25 and t = 0.75 lean to opposite sides.
            p.euler = {6.0f * a, 0, 6.0f * a * s};
            break;
        case ClipKind::Sit: {
            // The move is done at t = 0.6 and then held. At t = 0.3 the ratio is 0.5, k is 0.75
            // and the drop is 0.2625 times the amplitude.
            const float k = EaseOut(Mathf::Clamp01(t / 0.6f));
            p.position = {0, -0.35f * a * k, -0.1f * a * k};
            p.euler = {-10.0f * a * k, 0, 0};
            p.scale = {1 + 0.05f * a * k, 1 - 0.1f * a * k, 1 + 0.05f * a * k};
            break;
        }
        // Both branches meet at k = 1 when t = 0.3; from there k falls in a straight line, through
        // 0.5 at t = 0.65, to 0 at the end.
        case ClipKind::Action: {
            // A quick lean into the job and back.
            const float k = t < 0.3f ? EaseOut(t / 0.3f) : 1 - (t - 0.3f) / 0.7f;
            p.euler = {25.0f * a * k, 0, 0};
            p.scale = {1 + 0.08f * a * k, 1 - 0.1f * a * k, 1 + 0.08f * a * k};
            break;
        }
        case ClipKind::Dance:
            // Wraps any variant into 0..2, negatives included: -1 % 3 is -1, plus 3 is 2, so -1
            // selects the jumps.
            switch (((c.variant % 3) + 3) % 3) {
                case 0:  // spin with a bounce
                    // Not scaled by the amplitude: a whole turn per play is what makes the loop
                    // close without a jump.
                    p.euler.y = 360.0f * t;
                    p.position.y = 0.12f * a * std::fabs(std::sin(t * kTau * 2));
                    break;
                case 1:  // side to side
                    p.position.x = 0.2f * a * s;
                    p.euler.z = -15.0f * a * s;
                    p.position.y = 0.06f * a * std::fabs(std::sin(t * kTau * 2));
                    break;
                default: {  // jumps with a squash on landing
                    const float hop = std::fabs(std::sin(t * kTau));
                    p.position.y = 0.35f * a * hop;
                    const float squash = (1 - hop) * 0.12f * a;
                    p.scale = {1 + squash, 1 - squash, 1 + squash};
                    break;
                }
            }
            break;
        case ClipKind::Custom:
            // Without a function the clip yields the neutral pose.
            if (c.custom) p = c.custom(t);
            break;
    }
    return p;
}

// Members left out here take their defaults from the header: the clock is at 0, no rest pose is
// held and the transition cache is stale, so the first step searches. The copy begins in the
// original's current state, not in the default one.
Animator::Animator(const Animator& o)
    : Behaviour(o),
      speed(o.speed),
      useUnscaledTime(o.useUnscaledTime),
      target(o.target),
      states_(o.states_),
      transitions_(o.transitions_),
      params_(o.params_),
      triggers_(o.triggers_),
      default_(o.default_),
      current_(o.current_) {}

void Animator::AddState(const std::string& name, AnimationClip clip) {
    // The length is a divisor in Step, Apply and normalizedTime, so zero and negative values are
    // raised to a millisecond.
    clip.length = std::max(clip.length, 1e-3f);
    states_[name] = std::move(clip);
    ++changes_;
    if (default_.empty()) default_ = name;
    if (current_.empty()) current_ = default_;
    ++changes_;
}

void Animator::SetDefaultState(const std::string& name) {
    if (!HasState(name)) {
        Log::Error("Animator: no state named '" + name + "'");
        return;
    }
    default_ = name;
}

void Animator::AddTransition(AnimatorTransition t) {
    // The order of adding is the priority within each pass of TryTransitions. State names are not
    // checked here, so transitions may be added before their states.
    transitions_.push_back(std::move(t));
    ++changes_;
}

namespace {
// Sets a value and tells whether anything changed (a new entry counts).
template <class V>
bool Store(std::map<std::string, V>& map, const std::string& name, V value) {
    auto [it, fresh] = map.try_emplace(name, value);
    // A new entry counts even when its value is false, because Holds treats a name differently
    // once it exists among the triggers.
    if (fresh) return true;
    if (it->second == value) return false;
    it->second = value;
    return true;
}
}  // namespace

// Bools, floats and integers share one map, so the same name set through two of these setters is
// one parameter.
void Animator::SetBool(const std::string& n, bool v) { SetFloat(n, v ? 1.0f : 0.0f); }
bool Animator::GetBool(const std::string& n) const { return GetFloat(n) != 0.0f; }
void Animator::SetFloat(const std::string& n, float v) {
    if (Store(params_, n, v)) ++changes_;
}
float Animator::GetFloat(const std::string& n) const {
    auto it = params_.find(n);
    return it == params_.end() ? 0.0f : it->second;
}
void Animator::SetInteger(const std::string& n, int v) { SetFloat(n, static_cast<float>(v)); }
// Rounds to the nearest integer instead of truncating: 2.6 reads as 3.
int Animator::GetInteger(const std::string& n) const { return static_cast<int>(std::lround(GetFloat(n))); }
void Animator::SetTrigger(const std::string& n) {
    if (Store(triggers_, n, true)) ++changes_;
}
void Animator::ResetTrigger(const std::string& n) {
    if (Store(triggers_, n, false)) ++changes_;
}
bool Animator::IsTriggerSet(const std::string& n) const {
    auto it = triggers_.find(n);
    return it != triggers_.end() && it->second;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    if (!HasState(state)) {
        Log::Error("Animator on '" + name() + "': no state named '" + state + "'");
        return;
    }
    // A blend of 0 makes the new pose show at once, and Apply puts it on the transform without
    // waiting for the next Step.
    Enter(state, normalizedTime, 0.0f);
    Apply();
}

float Animator::normalizedTime() const {
    auto it = states_.find(current_);
    return it == states_.end() ? 0.0f : time_ / it->second.length;
}

int Animator::AddEventHandler(const std::string& event, std::function<void()> handler) {
    handlers_.push_back({nextHandler_, event, std::move(handler)});
    return nextHandler_++;
}

void Animator::RemoveEventHandler(int id) {
    std::erase_if(handlers_, [id](const Handler& h) { return h.id == id; });
}

void Animator::Fire(const std::string& event) {
    if (event.empty()) return;
    // A handler removed during this round is still called in it, and one added has to wait for the
    // next event.
    const auto snapshot = handlers_;  // a handler may add or remove handlers
    for (const Handler& h : snapshot)
        if (h.event == event && h.fn) h.fn();
}

bool Animator::Holds(const AnimatorCondition& c) const {
    using M = AnimatorCondition::Mode;
    // A trigger hides a parameter of the same name, and every mode except IfNot then just asks
    // whether it is set.
    if (triggers_.count(c.parameter)) {
        const bool set = IsTriggerSet(c.parameter);
        return c.mode == M::IfNot ? !set : set;
    }
    // An unknown parameter reads as 0, so IfNot holds for it, and so does Less with a threshold of
    // 1.
    const float v = GetFloat(c.parameter);
    switch (c.mode) {
        case M::If:
            return v != 0.0f;
        case M::IfNot:
            return v == 0.0f;
        case M::Greater:
            return v > c.threshold;
        case M::Less:
            return v < c.threshold;
        case M::Equals:
            return v == c.threshold;
        case M::NotEqual:
            return v != c.threshold;
    }
    return false;
}

bool Animator::TryTransitions() {
    // Nothing has changed since the last search that found no transition, so the answer is the
    // same.
    if (noneFiredAt_ == changes_) return false;
    bool waitsForTime = false;
    // Transitions out of the current state first, then those from any state.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : transitions_) {
            const bool fromAny = t.from.empty();
            if (pass == 0 ? (fromAny || t.from != current_) : !fromAny) continue;
            if (fromAny && t.to == current_ && !t.canTransitionToSelf) continue;
            // Noted before the remaining tests: such a transition can become ready through time
            // alone, so a "none fires" answer must not be cached.
            waitsForTime = waitsForTime || t.hasExitTime;
            if (!HasState(t.to)) continue;
            if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
            bool ok = true;
            for (const AnimatorCondition& c : t.conditions) ok = ok && Holds(c);
            if (!ok) continue;
            // Triggers are cleared once all conditions hold, so a transition that fails leaves
            // them set for another. Enter bumps the counter afterwards.
            for (const AnimatorCondition& c : t.conditions)
                if (triggers_.count(c.parameter) && c.mode != AnimatorCondition::Mode::IfNot)
                    triggers_[c.parameter] = false;  // a trigger is used up by the transition it fires
            Enter(t.to, 0.0f, t.duration);
            return true;
        }
    }
    if (!waitsForTime) noneFiredAt_ = changes_;
    return false;
}

void Animator::Enter(const std::string& state, float normalizedTime, float blend) {
    // This is the last applied pose, itself perhaps half blended, so interrupting a blend does not
    // make the figure jump.
    blendFrom_ = pose_;
    blendTotal_ = blendLeft_ = std::max(blend, 0.0f);
    current_ = state;
    ++changes_;
    // Callers check that the state exists, as [] would create it. A start at 0.5 of a 0.6 second
    // clip sets the clock to 0.3.
    time_ = std::max(normalizedTime, 0.0f) * states_[state].length;
}

void Animator::Start() {
    if (current_.empty() && !default_.empty()) current_ = default_;
    ++changes_;
}

void Animator::Update() { Step(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void Animator::Step(float dt) {
    if (current_.empty()) return;
    // One transition a step at most, so a ring of always-true ones cannot spin.
    TryTransitions();
    const auto [at, made] = states_.try_emplace(current_);  // a missing state is made, as by []
    if (made) ++changes_;
    const AnimationClip& clip = at->second;
    const float before = time_;
    // A negative speed stops the clock instead of running it backwards.
    time_ += std::max(dt * speed, 0.0f);
    bool fired = false;
    if (clip.loop) {
        // Counts every loop end crossed in a long step: with a length of 0.5, going from 0.4 to
        // 1.1 moves from pass 0 to pass 2 and fires twice.
        const long passesBefore = static_cast<long>(std::floor(before / clip.length));
        const long passesNow = static_cast<long>(std::floor(time_ / clip.length));
        for (long i = passesBefore; i < passesNow; ++i) {
            Fire(clip.endEvent);
            fired = true;
        }
    } else if (before < clip.length && time_ >= clip.length) {
        Fire(clip.endEvent);
        fired = true;
    }
    // Blending runs on dt without the speed factor, so it finishes even when speed is 0.
    if (blendLeft_ > 0) blendLeft_ = std::max(0.0f, blendLeft_ - dt);
    // An event may have changed the state: then it is looked up again.
    if (fired)
        Apply();
    else
        Apply(clip);
}

void Animator::Apply() {
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    Apply(it->second);
}

void Animator::Apply(const AnimationClip& clip) {
    float t = time_ / clip.length;
    // A looping clip keeps the fraction (2.25 becomes 0.25); any other holds its final pose.
    t = clip.loop ? t - std::floor(t) : std::min(t, 1.0f);
    AnimationPose p = SampleClip(clip, t);
    // The ratio is the weight of the old pose: with 0.025 of 0.1 seconds left, a quarter of it
    // remains.
    if (blendTotal_ > 0 && blendLeft_ > 0) p = LerpPose(p, blendFrom_, blendLeft_ / blendTotal_);
    pose_ = p;

    Transform* tr = target ? target.Get() : transform();
    if (!tr) return;
    // Taken before the first write; reading the transform again later would add the clip's own
    // offset to the rest each time.
    if (!haveRest_) {
        restPosition_ = tr->LocalPosition();
        restRotation_ = tr->LocalRotation();
        restScale_ = tr->LocalScale();
        haveRest_ = true;
    }
    // The offset is turned by the rest rotation, so a clip's axes are those of the resting model.
    tr->SetLocalPosition(restPosition_ + restRotation_ * p.position);
    // The comparison is bytewise; a mismatch such as 0 against -0 merely costs one more
    // conversion.
    if (!haveTurn_ || std::memcmp(&p.euler, &turnEuler_, sizeof turnEuler_) != 0) {
        turnEuler_ = p.euler;
        turn_ = EulerToQuat(p.euler);
        haveTurn_ = true;
    }
    tr->SetLocalRotation(restRotation_ * turn_);
    tr->SetLocalScale(restScale_ * p.scale);
}

}  // namespace eng
