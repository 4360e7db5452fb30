// Scene objects. The world owns every GameObject; a GameObject owns its
// Transform (always its first component) and its other components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace eng {

class World;

class GameObject final : public Object {
public:
    // A new object in the current world, under `parent` (keeping local values).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // An object kept out of play: never awakened, updated, found or drawn. Its
    // children are prefab objects too. Instantiate makes live copies of it.
    static GameObject* CreatePrefab(std::string name);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    World* world() const { return world_; }
    bool IsPrefab() const { return prefab_; }
    bool IsDestroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        KnowClass<T>(*raw);
        if constexpr (std::is_copy_constructible_v<T>) SetCloner(*raw, &CloneAs<T>);
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->Children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // The same into `out` (cleared first), for callers that keep one list from frame to frame.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform_->Parent() ? g->transform_->Parent()->gameObject() : nullptr)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);
    struct CopyTag {};
    // Copies name, tag, layer and active flag; takes the id reserved for the copy.
    GameObject(const GameObject& source, CopyTag);

    template <class T>
    static std::unique_ptr<Component> CloneAs(const Component& c) {
        auto copy = std::make_unique<T>(static_cast<const T&>(c));
        KnowClass<T>(*copy);
        return copy;
    }
    // A component made here is exactly a T: its class number is looked up once per T.
    template <class T>
    static void KnowClass(Component& c) {
        static const uint16_t index = c.FindClassIndex();
        c.classIndex_ = index;
    }
    static void SetCloner(Component& c, Component::Cloner cloner) { c.cloner_ = cloner; }
    void Attach(std::unique_ptr<Component> component);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
        for (Transform* child : transform_->Children())
            child->gameObject()->template CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool prefab_ = false;
    bool persistent_ = false;  // survives scene loads
    bool destroyPending_ = false;
    World* world_ = nullptr;
    size_t worldIndex_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

// A live deep copy of `original` and its subtree, with every component and its
// field values. Handles inside the copied tree point at the copies. The copy's
// root is named like the original with "(Clone)" appended.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Copies the component's object and answers the matching component of the copy.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T>);
    const GameObject* src = original->gameObject();
    GameObject* copy = Instantiate(src, parent, false);
    const auto& a = src->Components();
    const auto& b = copy->Components();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i].get() == original) return static_cast<T*>(b[i].get());
    return nullptr;
}

// Destroys at the end of the frame (after `delay` seconds of scaled time if given).
void Destroy(Object* object, float delay = 0.0f);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace eng
