// Scripted components: the frame callbacks, frame tasks and delayed calls.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/Task.h"

namespace eng {

class Collider;
class GameObject;
struct Collision;

class Behaviour : public Component {
public:
    Behaviour() { behaviour_ = true; }
    Behaviour(const Behaviour& other) : Component(other) { behaviour_ = true; }
    ~Behaviour() override = default;

    // Behaviours with a lower order run earlier in each phase; same order keeps
    // the order in which they were enabled. Read once, when first enabled.
    virtual int ExecutionOrder() const { return 0; }

    // Starts a frame task owned by this behaviour: it runs at once up to its first
    // wait. Returns an id for StopCoroutine; 0 when the behaviour is not active
    // or the task finished at once.
    uint64_t StartCoroutine(Task task);
    void StopCoroutine(uint64_t id);
    void StopAllCoroutines();
    // Calls `action` after `seconds` of scaled (or real) time, unless the
    // behaviour is disabled or destroyed first.
    uint64_t Invoke(std::function<void()> action, float seconds, bool realtime = false);
    // Drops every call of Invoke that has not run yet; other frame tasks go on.
    void CancelInvoke();

    virtual void Start() {}
    // A behaviour that does not have one of these runs this empty one once and
    // is left out of that phase from then on: most behaviours have one or two.
    virtual void Update() { missing_ |= kNoUpdate; }
    virtual void FixedUpdate() { missing_ |= kNoFixedUpdate; }
    virtual void LateUpdate() { missing_ |= kNoLateUpdate; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    // A particle of a colliding particle system touched a collider (see
    // ParticleSystem::collision). The collider's side hears the particle
    // system's object, the particle system's side the collider's object.
    virtual void OnParticleCollision(GameObject* /*other*/) {}

private:
    friend class World;
    static constexpr uint8_t kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4;
    uint8_t missing_ = 0;  // the frame callbacks this class does not have
    bool started_ = false;
    bool listed_ = false;
    int order_ = 0;
    size_t listIndex_ = 0;
    std::vector<uint64_t> invokes_;  // not copied: a copy has no pending calls
};

}  // namespace eng
