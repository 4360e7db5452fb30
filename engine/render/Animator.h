// Animators: a small state machine of procedural clips driven by parameters,
// for the game's figures (idle bob, walk, sit, an action, three dances).
//
// States hold clips; transitions move between states when their conditions on
// the parameters hold (bools, floats, ints, triggers), optionally only once the
// clip has played to its exit time. A trigger stays set until a transition
// uses it (or ResetTrigger). A clip moves the animated transform relative to
// the pose it had when the animator first ran, so put the animator on the model
// and move the model's parent to walk it around.
//
// A clip may name an end event: when it reaches its end (each loop, for a
// looping clip) every handler added for that name is called, the way an
// animation event calls "EventEndAction" at the end of an action clip.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {

class Transform;

// An offset from the rest pose.
struct AnimationPose {
    Vector3 position{0, 0, 0};
    Vector3 euler{0, 0, 0};  // degrees
    Vector3 scale{1, 1, 1};  // multiplies the rest scale
};

enum class ClipKind { None, IdleBob, Walk, Sit, Action, Dance, Custom };

struct AnimationClip {
    ClipKind kind = ClipKind::IdleBob;
    float length = 1.0f;  // seconds of one play
    bool loop = true;
    float amplitude = 1.0f;  // scales the motion
    int variant = 0;         // which dance
    std::string endEvent;    // fired at the end of each play
    // For ClipKind::Custom: the pose at a normalised time 0..1.
    std::function<AnimationPose(float)> custom;

    // The usual clips of the game's figures.
    static AnimationClip Idle(float length = 1.6f);
    static AnimationClip Walk(float length = 0.7f);
    static AnimationClip Sit(float length = 0.5f);
    static AnimationClip Action(float length = 0.6f, std::string endEvent = {});
    static AnimationClip Dance(int variant, float length = 1.2f);
};

// The pose of a clip at a normalised time (0..1 of one play).
AnimationPose SampleClip(const AnimationClip& clip, float normalizedTime);

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;   // normalised time the clip must have reached
    float duration = 0.1f;   // seconds of blending into the new state
    bool canTransitionToSelf = false;  // for transitions from any state
};

class Animator : public Behaviour {
public:
    Animator() = default;
    // A copy (Instantiate) has the same states, transitions and parameters and
    // starts its state over; event handlers stay with the original (they belong
    // to the behaviours that added them) and the rest pose is taken afresh.
    Animator(const Animator& other);

    float speed = 1.0f;
    bool useUnscaledTime = false;
    // The transform the clips move; empty: this object's.
    Ref<Transform> target;

    // States and transitions. The first state added is the default one.
    void AddState(const std::string& name, AnimationClip clip);
    bool HasState(const std::string& name) const { return states_.count(name) > 0; }
    void SetDefaultState(const std::string& name);
    void AddTransition(AnimatorTransition transition);

    // Parameters. Setting one creates it; reading an unknown one answers false/0.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // Jumps to a state at once, at a normalised time. Unknown names log an error
    // and change nothing.
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    const std::string& currentState() const { return current_; }
    bool IsInState(const std::string& name) const { return current_ == name; }
    // Time into the current state's clip as a fraction of its length (past 1 for
    // a looping clip that has played more than once).
    float normalizedTime() const;

    int AddEventHandler(const std::string& event, std::function<void()> handler);
    void RemoveEventHandler(int id);

    // Advances by `dt` seconds: transitions, clip time, events, pose.
    void Step(float dt);
    // The pose being applied now.
    const AnimationPose& pose() const { return pose_; }

protected:
    void Start() override;
    void Update() override;

private:
    struct Handler {
        int id;
        std::string event;
        std::function<void()> fn;
    };
    bool Holds(const AnimatorCondition& c) const;
    bool TryTransitions();
    void Enter(const std::string& state, float normalizedTime, float blend);
    void Fire(const std::string& event);
    void Apply();
    void Apply(const AnimationClip& clip);

    std::map<std::string, AnimationClip> states_;
    std::vector<AnimatorTransition> transitions_;
    std::map<std::string, float> params_;
    std::map<std::string, bool> triggers_;
    std::vector<Handler> handlers_;
    int nextHandler_ = 1;
    std::string default_;
    std::string current_;
    // A figure asks its transitions every frame and most frames nothing they
    // look at has changed: the answer "none fires" is kept until a parameter,
    // a trigger, the state or the machine changes (or, for transitions that
    // wait for an exit time, every time).
    uint64_t changes_ = 1;
    uint64_t noneFiredAt_ = 0;
    float time_ = 0;  // seconds in the current state
    AnimationPose pose_;
    AnimationPose blendFrom_;
    float blendLeft_ = 0, blendTotal_ = 0;
    bool haveRest_ = false;
    Vector3 restPosition_{0};
    Quaternion restRotation_{1, 0, 0, 0};
    Vector3 restScale_{1};
    // The last turn applied and its quaternion: most clips hold their turn
    // (a bob, a stretch), and working it out again each frame gives the same.
    Vector3 turnEuler_{0};
    Quaternion turn_{1, 0, 0, 0};
    bool haveTurn_ = false;
};

}  // namespace eng
