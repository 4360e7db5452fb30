/*
 * Answers a component's questions about its object by asking that object, and hands enable
 * changes, coroutines and delayed calls to the object's world. A component with no object gets
 * null, empty or false answers, and a behaviour with no world starts nothing. Invoke is built on
 * StartCoroutine and keeps the returned ids, which lets CancelInvoke stop delayed calls and leave
 * other tasks running.
 */
#include "engine/scene/Component.h"

#include <algorithm>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

Component::Component(const Component& other) : Object(other), cloner_(other.cloner_), enabled_(other.enabled_) {}

uint16_t Component::FindClassIndex() const {
    static std::mutex lock;
    static std::unordered_map<std::type_index, uint16_t> indices;
    const std::lock_guard<std::mutex> hold(lock);
    auto [it, fresh] = indices.try_emplace(std::type_index(typeid(*this)), uint16_t(0));
    // The size already counts the new entry, so the first class gets 1 and 0 stays free to mean
    // not asked yet. The 1024th class and all later ones share 1024, which sends ComponentAs to a
    // plain dynamic_cast.
    if (fresh) it->second = static_cast<uint16_t>(std::min<size_t>(indices.size(), kClassSlots));
    classIndex_ = it->second;
    return classIndex_;
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

const std::string& Component::tag() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->tag() : empty;
}

bool Component::CompareTag(std::string_view t) const { return gameObject_ && gameObject_->CompareTag(t); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_ && gameObject_->world()) gameObject_->world()->OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

uint64_t Behaviour::StartCoroutine(Task task) {
    World* w = gameObject() ? gameObject()->world() : nullptr;
    if (!w || !isActiveAndEnabled() || !IsAwake()) return 0;  // an inactive behaviour cannot run tasks
    return w->StartTask(this, std::move(task));
}

void Behaviour::StopCoroutine(uint64_t id) {
    if (World* w = gameObject() ? gameObject()->world() : nullptr) w->StopTask(id);
}

void Behaviour::StopAllCoroutines() {
    if (World* w = gameObject() ? gameObject()->world() : nullptr) w->StopTasksOf(this);
}

namespace {
// The parameters are taken by value so that they live in the coroutine's frame across the wait; a
// reference to the caller's action could dangle by then.
Task InvokeAfter(float seconds, bool realtime, std::function<void()> action) {
    if (realtime)
        co_await WaitRealtime(seconds);
    else
        co_await Wait(seconds);
    action();
}
}  // namespace

uint64_t Behaviour::Invoke(std::function<void()> action, float seconds, bool realtime) {
    const uint64_t id = StartCoroutine(InvokeAfter(seconds, realtime, std::move(action)));
    if (id) {
        // Forget calls that have already run, so the list stays short.
        if (World* w = gameObject()->world()) {
            std::erase_if(invokes_, [w](uint64_t t) { return !w->IsTaskRunning(t); });
        }
        invokes_.push_back(id);
    }
    return id;
}

void Behaviour::CancelInvoke() {
    World* w = gameObject() ? gameObject()->world() : nullptr;
    if (w) {
        // Some ids may belong to calls that have already run, since Invoke prunes the list only
        // when it adds one.
        for (uint64_t id : invokes_) w->StopTask(id);
    }
    invokes_.clear();
}

}  // namespace eng
