/*
 * Creates, copies and destroys scene objects by passing the work to the current world, and tells
 * an object's own world when its active flag or components change. With no current world, the
 * creating and copying calls return null, and Destroy and DontDestroyOnLoad do nothing.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace eng {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// World, transform, components and the prefab and persistent flags stay at their defaults, so a
// copy of a prefab does not start out as one.
GameObject::GameObject(const GameObject& s, CopyTag)
    : Object(s), name_(s.name_), tag_(s.tag_), layer_(s.layer_), activeSelf_(s.activeSelf_) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World* w = World::Current();
    if (!w) {
        Log::Error("GameObject::Create with no world");
        return nullptr;
    }
    return w->CreateGameObject(std::move(name), parent, parent && parent->gameObject()->IsPrefab());
}

GameObject* GameObject::CreatePrefab(std::string name) {
    World* w = World::Current();
    return w ? w->CreateGameObject(std::move(name), nullptr, true) : nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (world_) world_->OnActiveChanged(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner is set and the component stored before the world hears of it, so whatever the
    // world does with it can already reach its object.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    Transform::TouchHierarchy();
    if (world_) world_->OnComponentAdded(c);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    World* w = World::Current();
    if (!w || !original) return nullptr;
    return w->InstantiateTree(original, parent, worldPositionStays);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    World* w = World::Current();
    if (!w || !original) return nullptr;
    // Place the copy before it wakes, so Awake sees where it is.
    w->BeginAwakeBatch();
    GameObject* copy = w->InstantiateTree(original, parent, false);
    if (copy) {
        copy->transform()->SetPosition(position);
        copy->transform()->SetRotation(rotation);
    }
    // Runs even when no copy was made, so that the BeginAwakeBatch above is always matched.
    w->EndAwakeBatch();
    return copy;
}

void Destroy(Object* object, float delay) {
    if (World* w = World::Current()) w->Destroy(object, delay);
}

void DontDestroyOnLoad(GameObject* object) {
    if (World* w = World::Current()) w->DontDestroyOnLoad(object);
}

}  // namespace eng
