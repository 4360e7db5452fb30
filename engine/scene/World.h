// The world: every live object, the frame, the clocks, the frame tasks and the
// engine systems that hook into the frame. One world is current at a time
// (the application's, or a test's).
//
// Frame order (World::Frame), kept on purpose; tests pin it:
//   1. clocks advance, behaviours enabled last frame join the lists
//   2. Input systems (touch list refresh)
//   3. Start of newly enabled behaviours
//   4. fixed steps, 0.02 s each, from accumulated scaled time:
//        FixedUpdate of behaviours, then Physics systems (step, contact callbacks)
//   5. Start again (for behaviours enabled during fixed steps), Update
//   6. frame tasks and delayed calls
//   7. Tween systems
//   8. LateUpdate of behaviours, then Late systems (state-machine late steps, ...)
//   9. deferred destroys, then a requested scene load
//  10. Render systems
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Task.h"
#include "engine/time/Time.h"

namespace eng {

enum class FramePhase { Input, Physics, Tasks, Tweens, Late, Render };

// Engine services (tweens, physics, input, audio) live in the world so that a
// new world, e.g. a test's, starts clean.
class WorldService {
public:
    virtual ~WorldService() = default;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    // Runs one whole frame of `realDeltaSeconds` of real time.
    void Frame(float realDeltaSeconds);

    // Objects
    GameObject* CreateGameObject(std::string name, Transform* parent, bool prefab = false);
    void Destroy(Object* object, float delay = 0.0f);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    size_t ObjectCount() const;
    // Enabled behaviours that get their frame calls (the debug overlay shows it).
    size_t BehaviourCount() const;

    // First active, live component of type T, in creation order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if constexpr (std::is_base_of_v<Component, T>) {
            // The answer stands while the hierarchy does (Transform::HierarchyStamp):
            // screens ask every frame for objects that are mostly not there, and
            // a search that finds nothing visits every object.
            struct Last {
                const World* world = nullptr;
                uint64_t stamp = 0;
                T* found = nullptr;
                ObjectId id;
            };
            thread_local Last last[2];
            Last& l = last[includeInactive ? 1 : 0];
            const uint64_t now = Transform::HierarchyStamp();
            if (l.world == this && l.stamp == now && (!l.found || ObjectDB::Get(l.id) == l.found)) return l.found;
            T* t = SearchObjectOfType<T>(includeInactive);
            l = {this, now, t, t ? t->GetInstanceId() : ObjectId{}};
            return t;
        } else {
            return SearchObjectOfType<T>(includeInactive);
        }
    }
    // The same without the kept answer. The world lists its components by
    // class, so the search visits only the components that are a T, not every
    // object: the first one in creation order is the one whose object came first.
    template <class T>
    T* SearchObjectOfType(bool includeInactive) const {
        const GameObject* first = nullptr;
        const auto consider = [&](const Component* c) {
            const GameObject* go = c->gameObject_;
            if (c->destroyPending_ || go->prefab_ || go->destroyPending_ || (!includeInactive && !go->activeInHierarchy_))
                return;
            if (!first || go->worldIndex_ < first->worldIndex_) first = go;
        };
        for (uint16_t k : ClassesOf<T>())
            for (const Component* c : byClass_[k]) consider(c);
        // Classes past the numbered slots share one list and are asked one by one.
        if (byClass_.size() > Component::kClassSlots)
            for (Component* c : byClass_[Component::kClassSlots])
                if (ComponentAs<T>(c)) consider(c);
        return first ? first->GetComponent<T>() : nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& go : objects_) {
            if (!go || go->prefab_ || go->destroyPending_ || (!includeInactive && !go->activeInHierarchy_)) continue;
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    // First live root object of that name (active or not).
    GameObject* FindRoot(std::string_view name) const;
    std::vector<GameObject*> Roots() const;

    // While a batch is open, new components wait for their Awake/OnEnable until
    // the batch closes, so that a scene or template is fully built and wired
    // first, the way loaded scene data wakes up.
    void BeginAwakeBatch();
    void EndAwakeBatch();

    // Scenes by name (see Scenes). A load replaces every object that does not
    // survive loads; LoadScene waits for the end of the frame.
    void LoadScene(const std::string& name);
    bool LoadSceneNow(const std::string& name);
    const std::string& CurrentSceneName() const { return sceneName_; }

    // Frame tasks
    uint64_t StartTask(Behaviour* owner, Task task);
    void StopTask(uint64_t id);
    void StopTasksOf(const Behaviour* owner);
    // A call after a delay that belongs to no behaviour (kept until it runs).
    uint64_t DelayedCall(float seconds, std::function<void()> action, bool realtime = false);
    size_t RunningTaskCount() const;
    // False once the task has ended, been stopped, or never existed.
    bool IsTaskRunning(uint64_t id) const;

    // Systems
    int AddSystem(FramePhase phase, std::function<void()> step, int order = 0);
    void RemoveSystem(int id);

    template <class S>
    S* GetService() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }
    template <class S>
    S* AddService(std::unique_ptr<S> service) {
        S* raw = service.get();
        services_[std::type_index(typeid(S))] = std::move(service);
        serviceOrder_.push_back(std::type_index(typeid(S)));
        return raw;
    }

    // Application focus and pause, sent to every active behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Called from GameObject/Component.
    void OnComponentAdded(Component* c);
    void OnActiveChanged(GameObject* go);
    void OnComponentEnabledChanged(Component* c);
    GameObject* InstantiateTree(const GameObject* original, Transform* parent, bool worldPositionStays);

private:
    struct System {
        int id;
        FramePhase phase;
        int order;
        std::function<void()> step;
    };
    struct TaskEntry {
        uint64_t id = 0;
        ObjectId owner;
        bool owned = false;
        bool cancelled = false;
        bool running = false;
        Task::Handle handle;
    };

    // The numbered classes (below Component::kClassSlots) that are a T, among
    // those with components in this world; asked again only when a class
    // gets its first component here.
    template <class T>
    const std::vector<uint16_t>& ClassesOf() const {
        static const size_t query = NewClassQuery();
        if (classQueries_.size() <= query) classQueries_.resize(query + 1);
        ClassQuery& q = classQueries_[query];
        if (q.version != classSetVersion_) {
            q.classes.clear();
            for (size_t k = 1; k < byClass_.size() && k < Component::kClassSlots; ++k)
                if (!byClass_[k].empty() && ComponentAs<T>(byClass_[k].front())) q.classes.push_back(uint16_t(k));
            q.version = classSetVersion_;
        }
        return q.classes;
    }
    static size_t NewClassQuery();
    void Enlist(Component* c);
    void Delist(Component* c);

    void RunSystems(FramePhase phase);
    void MergePendingBehaviours();
    void RefreshPhaseLists();
    template <class Call>
    void RunBehaviours(int list, uint8_t missing, const char* where, Call call);
    void FlushStarts();
    void Activate(Component* c);
    void Deactivate(Component* c);
    void RefreshActive(GameObject* go);
    void List(Behaviour* b);
    void Unlist(Behaviour* b);
    void ProcessDestroys();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void RemoveObject(GameObject* go);
    void CompactObjects();
    void TickTasks();
    void SweepTasks();
    void ResumeTask(size_t index);

    struct ClassQuery {
        uint64_t version = 0;
        std::vector<uint16_t> classes;
    };

    TimeState time_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Every component of the world's objects by class index (Component::ClassIndex;
    // the last slot holds the classes past the numbered ones).
    std::vector<std::vector<Component*>> byClass_;
    uint64_t classSetVersion_ = 1;  // raised when a class gets its first component
    mutable std::vector<ClassQuery> classQueries_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pendingBehaviours_;
    bool behavioursDirty_ = false;
    // Per frame callback (FixedUpdate, Update, LateUpdate), the places in
    // behaviours_ of the behaviours whose class has it: most have only one.
    std::vector<uint32_t> phaseLists_[3];
    bool phaseListsStale_ = true;
    bool objectsDirty_ = false;
    std::vector<ObjectId> startQueue_;
    std::vector<ObjectId> awakeQueue_;
    int awakeDepth_ = 0;
    std::vector<ObjectId> destroyQueue_;
    std::vector<TaskEntry> tasks_;
    uint64_t nextTaskId_ = 1;
    bool tickingTasks_ = false;
    std::vector<System> systems_;
    int nextSystemId_ = 1;
    std::map<std::type_index, std::unique_ptr<WorldService>> services_;
    std::vector<std::type_index> serviceOrder_;
    std::string sceneName_;
    std::string pendingScene_;
    World* previous_ = nullptr;
    bool tearingDown_ = false;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    World* w = World::Current();
    return w ? w->FindObjectOfType<T>(includeInactive) : nullptr;
}

// Scenes by name: a builder creates the scene's objects in the current world.
class Scenes {
public:
    static void Register(const std::string& name, std::function<void()> build);
    static bool Exists(const std::string& name);
    static const std::function<void()>* Find(const std::string& name);
    // Loads at the end of this frame, replacing the current scene.
    static void Load(const std::string& name);
    static const std::string& Current();
};

// Templates by name: a builder makes a fresh tree under `parent` and answers its
// root. Instantiating a template wakes the whole tree once it is built.
class Templates {
public:
    static void Register(const std::string& name, std::function<GameObject*(Transform* parent)> build);
    static bool Exists(const std::string& name);
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
};

}  // namespace eng
