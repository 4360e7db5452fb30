// Components: what a scene object is made of. Every component has the basic
// lifecycle (Awake, OnEnable, OnDisable, OnDestroy); Behaviour adds the frame
// callbacks. Engine components (colliders, renderers, audio sources) hook into
// their systems from OnEnable/OnDisable.
#pragma once

#include <memory>
#include <string>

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
};

}  // namespace eng
