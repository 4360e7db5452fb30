// Components: what a scene object is made of. Every component has the basic
// lifecycle (Awake, OnEnable, OnDisable, OnDestroy); Behaviour adds the frame
// callbacks. Engine components (colliders, renderers, audio sources) hook into
// their systems from OnEnable/OnDisable.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/scene/Object.h"

namespace eng {

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // a copy belongs to no object yet
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Components that can be switched off (behaviours, colliders, renderers).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    bool IsAwake() const { return awake_; }
    // A Behaviour (which takes the frame and contact callbacks): asked per
    // contact and per step, so it is a flag, not a cast.
    bool IsBehaviour() const { return behaviour_; }
    // Destroy was called and the end of the frame has not come yet.
    bool IsDestroyPending() const { return destroyPending_; }

    // This component's class as a small number, handed out the first time it
    // is asked (see ComponentAs). kClassSlots or more when the slots ran out.
    static constexpr uint16_t kClassSlots = 1024;
    uint16_t ClassIndex() const { return classIndex_ ? classIndex_ : FindClassIndex(); }

protected:
    bool behaviour_ = false;  // set by Behaviour

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyPending_ = false;
    mutable uint16_t classIndex_ = 0;  // 0: not asked yet
    uint32_t classListSlot_ = 0;       // where the world lists it among its class (World::Enlist)

    uint16_t FindClassIndex() const;
};

// The component as a T, or null: dynamic_cast's answer. dynamic_cast walks the
// class tree and compares class names on every call, and the scene asks the
// same few questions (GetComponent, the searches over the whole scene) many
// thousands of times a frame, so the answer is kept per class of component.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);  // an interface beside Component: a cross cast
    } else {
        // 0: not known yet, 1: not a T, 2: a T. Zero at start, without a guard.
        static std::atomic<uint8_t> known[Component::kClassSlots];
        const uint16_t k = c->ClassIndex();
        if (k >= Component::kClassSlots) return dynamic_cast<T*>(c);
        uint8_t v = known[k].load(std::memory_order_relaxed);
        if (!v) {
            v = dynamic_cast<T*>(c) ? 2 : 1;
            known[k].store(v, std::memory_order_relaxed);
        }
        return v == 2 ? static_cast<T*>(c) : nullptr;
    }
}

}  // namespace eng
