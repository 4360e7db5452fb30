/*
 * Owns the game objects and drives their components, engine systems and coroutine tasks through a
 * fixed order of phases each frame. Components come in through OnComponentAdded or
 * InstantiateTree, and Activate and Deactivate pair their callbacks; behaviours then wait in a
 * pending list until the next merge. Work that must wait, such as Start, batched Awake calls and
 * destruction, is queued by object id and looked up again when its turn comes, so objects that
 * died meanwhile drop out. Callbacks may change nearly every list during a walk, so the walks go
 * by index, and removals often leave an empty slot to be compacted later.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Faults.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectRemap.h"

namespace eng {

namespace {

// The newest world is the current one; each world remembers the one before it and puts it back
// when destroyed.
World* gCurrent = nullptr;
// Marks a behaviour that is listed but has no place in behaviours_ yet.
constexpr size_t kPending = static_cast<size_t>(-1);

// Built on first use, so a static initialiser in another source file can register a scene whatever
// the order of initialisation.
std::unordered_map<std::string, std::function<void()>>& SceneTable() {
    static std::unordered_map<std::string, std::function<void()>> t;
    return t;
}

std::unordered_map<std::string, std::function<GameObject*(Transform*)>>& TemplateTable() {
    static std::unordered_map<std::string, std::function<GameObject*(Transform*)>> t;
    return t;
}

// The action is taken by value: it then lives in the coroutine's frame and survives the wait,
// which a reference to the caller's argument might not.
Task CallAfter(float seconds, bool realtime, std::function<void()> action) {
    if (realtime)
        co_await WaitRealtime(seconds);
    else
        co_await Wait(seconds);
    action();
}

// Parents come before their children. InstantiateTree needs this to find the parent's copy, and
// DestroyNow walks the result backwards to free leaves first.
void CollectPreOrder(const GameObject* go, std::vector<const GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform()->Children()) CollectPreOrder(c->gameObject(), out);
}

void CollectPreOrder(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform()->Children()) CollectPreOrder(c->gameObject(), out);
}

}  // namespace

World::World() : previous_(gCurrent) { gCurrent = this; }

World::~World() {
    tearingDown_ = true;
    // Objects go first so that their components can still unhook from the services.
    for (GameObject* root : Roots())
        if (ObjectDB::Get(root->GetInstanceId())) DestroyNow(root);
    // Picks up objects that callbacks created during the first pass; the size is read again each
    // turn because more may still appear.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i]) DestroyNow(objects_[i].get());
    objects_.clear();
    for (auto& t : tasks_) t.cancelled = true;
    SweepTasks();
    // Services go in reverse order, so a later one can still use an earlier one while it shuts
    // down.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    if (gCurrent == this) gCurrent = previous_;
}

World* World::Current() { return gCurrent; }

// ---------------------------------------------------------------- the frame

void World::Frame(float dt) {
    if (dt < 0) dt = 0;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // The cap applies before the scale: with a maximum of 0.1 and a timeScale of 2, a dt of 0.5
    // gives a deltaTime of 0.2, while the unscaled clock moves by the full 0.5.
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.frameCount++;

    // Behaviours listed after this point in the frame get their Start from a later FlushStarts but
    // normally wait for the next merge before their first Update.
    MergePendingBehaviours();
    RunSystems(FramePhase::Input);
    FlushStarts();

    time_.fixedAccumulator += time_.deltaTime;
    if (time_.fixedDeltaTime > 0) {
        // A step that lands within float noise of the mark is taken now.
        while (time_.fixedAccumulator + 1e-6 >= time_.fixedDeltaTime) {
            // With a fixed step of 0.02 and 0.05 in the accumulator, two steps run and 0.01 is
            // carried over to the next frame.
            time_.fixedAccumulator -= time_.fixedDeltaTime;
            time_.fixedTime += time_.fixedDeltaTime;
            time_.inFixedStep = true;
            RunBehaviours(0, Behaviour::kNoFixedUpdate, "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
            RunSystems(FramePhase::Physics);
            time_.inFixedStep = false;
        }
        // The tolerance above can take a step slightly early and leave a tiny negative rest.
        if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;
    }

    // Covers behaviours enabled by the fixed steps, since Start must come before any phase
    // callback.
    FlushStarts();
    RunBehaviours(1, Behaviour::kNoUpdate, "Update", [](Behaviour* b) { b->Update(); });

    // Tasks resume after every Update and before LateUpdate, so they see this frame's updates and
    // LateUpdate sees their results.
    TickTasks();
    RunSystems(FramePhase::Tasks);
    RunSystems(FramePhase::Tweens);

    RunBehaviours(2, Behaviour::kNoLateUpdate, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
    RunSystems(FramePhase::Late);

    // Queued destruction waits until the callbacks of the frame are over and comes before
    // rendering, so Render systems do not meet the objects queued so far.
    ProcessDestroys();
    if (!pendingScene_.empty()) {
        std::string name;
        // The name is taken out first, so a LoadScene call made while this scene loads stays
        // pending for the next frame.
        name.swap(pendingScene_);
        LoadSceneNow(name);
    }
    RunSystems(FramePhase::Render);

    // Systems removed during the frame are erased here, where no RunSystems loop is holding an
    // index into the list.
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [](const System& s) { return !s.step; }),
                   systems_.end());
}

// Calls one phase callback on the behaviours that have it. The phase list stores places in
// behaviours_ instead of pointers, so a behaviour unlisted by an earlier callback shows up as a
// null slot and is skipped.
template <class Call>
void World::RunBehaviours(int list, uint8_t missing, const char* where, Call call) {
    if (phaseListsStale_) RefreshPhaseLists();
    const std::vector<uint32_t>& places = phaseLists_[list];
    for (size_t k = 0, n = places.size(); k < n; ++k) {
        const uint32_t i = places[k];
        // Places are stored in rising order, so once one is out of range the rest are too.
        if (i >= behaviours_.size()) break;
        Behaviour* b = behaviours_[i];
        // Checked at the moment of the call, because a callback earlier in this pass may have
        // switched this behaviour off.
        if (!b || !b->enableCalled_ || !b->started_ || (b->missing_ & missing)) continue;
        Faults::Guard(where, [b, &call] { call(b); });
        // A class without the callback says so on its first call: leave it out from the next frame on.
        if (behaviours_[i] == b && (b->missing_ & missing)) phaseListsStale_ = true;
    }
}

void World::RefreshPhaseLists() {
    // The order must match the list numbers Frame passes: 0 for FixedUpdate, 1 for Update, 2 for
    // LateUpdate.
    static constexpr uint8_t kMissing[3] = {Behaviour::kNoFixedUpdate, Behaviour::kNoUpdate, Behaviour::kNoLateUpdate};
    for (int l = 0; l < 3; ++l) {
        phaseLists_[l].clear();
        for (size_t i = 0; i < behaviours_.size(); ++i)
            if (const Behaviour* b = behaviours_[i]; b && !(b->missing_ & kMissing[l]))
                phaseLists_[l].push_back(static_cast<uint32_t>(i));
    }
    phaseListsStale_ = false;
}

// Goes by index because a step may add systems and move the vector's storage. A removed system has
// an empty step and is passed over.
void World::RunSystems(FramePhase phase) {
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].phase == phase && systems_[i].step) {
            auto step = systems_[i].step;  // the step may remove itself
            Faults::Guard("an engine system", step);
        }
}

int World::AddSystem(FramePhase phase, std::function<void()> step, int order) {
    const int id = nextSystemId_++;
    System s{id, phase, order, std::move(step)};
    // The list stays sorted by phase, then order. upper_bound places a tie after its equals: with
    // orders 0 and 10 present, another 0 lands between them, so equal systems run in the order
    // they were added.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), s, [](const System& a, const System& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    systems_.insert(at, std::move(s));
    return id;
}

void World::RemoveSystem(int id) {
    // The step is emptied, not erased, since this may be called from inside a running system;
    // Frame drops the entry later.
    for (auto& s : systems_)
        if (s.id == id) s.step = nullptr;
}

// ------------------------------------------------------- behaviour lists

void World::List(Behaviour* b) {
    if (b->listed_) return;
    b->listed_ = true;
    // The order is read once per listing, so a changed ExecutionOrder counts from the next time
    // the behaviour is enabled.
    b->order_ = b->ExecutionOrder();
    b->listIndex_ = kPending;
    pendingBehaviours_.push_back(b);
}

void World::Unlist(Behaviour* b) {
    if (!b->listed_) return;
    b->listed_ = false;
    // A pending behaviour can be erased outright. A merged one leaves a null slot, because
    // RunBehaviours may be walking the list and the other places must not shift.
    if (b->listIndex_ == kPending) {
        pendingBehaviours_.erase(std::remove(pendingBehaviours_.begin(), pendingBehaviours_.end(), b),
                                 pendingBehaviours_.end());
    } else if (b->listIndex_ < behaviours_.size() && behaviours_[b->listIndex_] == b) {
        behaviours_[b->listIndex_] = nullptr;
        behavioursDirty_ = true;
    }
}

void World::MergePendingBehaviours() {
    if (!behavioursDirty_ && pendingBehaviours_.empty()) return;
    // Nulls must go before the loop below, which reads the order of the last element.
    if (behavioursDirty_)
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    bool sorted = true;
    for (Behaviour* b : pendingBehaviours_) {
        // Sorting is needed only if a newcomer belongs before the current end: adding order 5 to
        // 0, 0, 10 triggers it, adding 10 does not. The sort is stable, so behaviours of equal
        // order keep their sequence.
        if (!behaviours_.empty() && b->order_ < behaviours_.back()->order_) sorted = false;
        behaviours_.push_back(b);
    }
    pendingBehaviours_.clear();
    if (!sorted)
        std::stable_sort(behaviours_.begin(), behaviours_.end(),
                         [](const Behaviour* a, const Behaviour* b) { return a->order_ < b->order_; });
    // Unlist finds a behaviour's slot through this index, so every move has to be written back.
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->listIndex_ = i;
    behavioursDirty_ = false;
    phaseListsStale_ = true;
}

void World::FlushStarts() {
    // The size is read again each round, so a behaviour enabled by another's Start is started in
    // the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(ObjectDB::Get(startQueue_[i]));
        // An id can be queued twice if the behaviour was switched off and on before its Start;
        // started_ lets only the first through. One that is off now is queued again when it is
        // next enabled.
        if (b && b->enableCalled_ && !b->started_) {
            b->started_ = true;
            Faults::Guard("Start", [b] { b->Start(); });
        }
    }
    startQueue_.clear();
}

// ------------------------------------------------------------ lifecycle

void World::Activate(Component* c) {
    GameObject* go = c->gameObject_;
    // Prefabs never run callbacks, and a component on an inactive object waits until RefreshActive
    // reaches it.
    if (!go || go->prefab_ || c->destroyPending_ || !go->activeInHierarchy_) return;
    if (!c->awake_) {
        // Set before the call, so an Awake that leads back here does not run a second time.
        c->awake_ = true;
        Faults::Guard("Awake", [c] { c->Awake(); });
        if (!go->activeInHierarchy_) return;  // Awake switched its own object off
    }
    if (c->enabled_ && !c->enableCalled_) {
        // Also set ahead of the callback: if OnEnable disables its own component, Deactivate sees
        // a matching enable and undoes the listing.
        c->enableCalled_ = true;
        if (auto* b = ComponentAs<Behaviour>(c)) {
            List(b);
            if (!b->started_) startQueue_.push_back(b->GetInstanceId());
        }
        Faults::Guard("OnEnable", [c] { c->OnEnable(); });
    }
}

// Does nothing unless OnEnable was called, so each OnDisable answers one OnEnable. Tasks the
// behaviour owns are stopped before its OnDisable runs, and enabling it again does not resume
// them.
void World::Deactivate(Component* c) {
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    if (auto* b = ComponentAs<Behaviour>(c)) {
        Unlist(b);
        StopTasksOf(b);
    }
    Faults::Guard("OnDisable", [c] { c->OnDisable(); });
}

// The counter is shared by all worlds and atomic, so two callers never receive the same number.
size_t World::NewClassQuery() {
    static std::atomic<size_t> next{0};
    return next++;
}

void World::Enlist(Component* c) {
    // Class indices at or above kClassSlots share one last list, so that list can hold components
    // of different classes.
    const size_t k = std::min<size_t>(c->ClassIndex(), Component::kClassSlots);
    if (byClass_.size() <= k) byClass_.resize(k + 1);
    std::vector<Component*>& list = byClass_[k];
    // The version rises when a class list goes from empty to filled, not for every component.
    if (list.empty()) classSetVersion_++;
    c->classListSlot_ = static_cast<uint32_t>(list.size());
    list.push_back(c);
}

void World::Delist(Component* c) {
    const size_t k = std::min<size_t>(c->ClassIndex(), Component::kClassSlots);
    if (k >= byClass_.size()) return;
    std::vector<Component*>& list = byClass_[k];
    const uint32_t i = c->classListSlot_;
    if (i >= list.size() || list[i] != c) return;
    // The last entry fills the gap, so removal costs the same at any length but does not keep
    // order: taking A from A, B, C leaves C, B. The moved entry's slot must be updated, or its own
    // Delist would miss it.
    list[i] = list.back();
    list[i]->classListSlot_ = i;
    list.pop_back();
}

void World::OnComponentAdded(Component* c) {
    GameObject* go = c->gameObject_;
    // Done before the prefab check, so the class lists contain components of prefabs as well.
    Enlist(c);
    if (go->prefab_) return;
    // A Transform counts as awake at once and never goes through Activate here.
    if (ComponentAs<Transform>(c)) {
        c->awake_ = true;
        return;
    }
    if (awakeDepth_ > 0) {
        awakeQueue_.push_back(c->GetInstanceId());
        return;
    }
    if (go->activeInHierarchy_) Activate(c);
}

void World::OnComponentEnabledChanged(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go || go->prefab_) return;
    if (c->enabled_) {
        // Inside a batch the first Awake is put off until the batch ends; a component that is
        // already awake is enabled straight away.
        if (awakeDepth_ > 0 && !c->awake_)
            awakeQueue_.push_back(c->GetInstanceId());
        else
            Activate(c);
    } else {
        Deactivate(c);
    }
}

void World::OnActiveChanged(GameObject* go) { RefreshActive(go); }

void World::RefreshActive(GameObject* go) {
    Transform* parent = go->transform_->Parent();
    const bool now = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // An unchanged state ends the walk, because the children depend on this object only through
    // this flag.
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    Transform::TouchHierarchy();
    // Prefabs and objects waiting for destruction still get the new flag, but their components get
    // no callbacks.
    if (!go->prefab_ && !go->destroyPending_) {
        // Callbacks may add components: walk by index, up to what was there.
        const size_t n = go->components_.size();
        for (size_t i = 0; i < n && i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (now) {
                if (awakeDepth_ > 0)
                    awakeQueue_.push_back(c->GetInstanceId());
                else
                    Activate(c);
            } else {
                Deactivate(c);
            }
        }
    }
    // The children as they are now (callbacks may change the list), kept on one
    // stack shared by the whole walk instead of a copy per object.
    static std::vector<Transform*> pending;
    // Each call uses only its own stretch of the stack, from `from` to `to`. Nested calls push
    // above it and cut back to where they began, and growth may move the storage, so entries are
    // read by index.
    const size_t from = pending.size();
    const std::vector<Transform*>& children = go->transform_->Children();
    pending.insert(pending.end(), children.begin(), children.end());
    const size_t to = pending.size();
    for (size_t i = from; i < to; ++i) RefreshActive(pending[i]->gameObject());
    pending.resize(from);
}

void World::BeginAwakeBatch() { awakeDepth_++; }

void World::EndAwakeBatch() {
    // Batches nest: going from depth 2 to 1 does nothing, and the step from 1 to 0 releases the
    // queue. An end without a begin is ignored.
    if (awakeDepth_ == 0 || --awakeDepth_ > 0) return;
    std::vector<ObjectId> queue;
    // Swapped out because the Awake calls below may open a batch of their own and fill awakeQueue_
    // again. Activate repeats its checks, so queued components on inactive objects stay asleep.
    queue.swap(awakeQueue_);
    for (ObjectId id : queue)
        if (auto* c = dynamic_cast<Component*>(ObjectDB::Get(id))) Activate(c);
}

// -------------------------------------------------------------- objects

GameObject* World::CreateGameObject(std::string name, Transform* parent, bool prefab) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    raw->world_ = this;
    raw->prefab_ = prefab;
    auto t = std::make_unique<Transform>();
    GameObject::KnowClass<Transform>(*t);
    t->gameObject_ = raw;
    t->awake_ = true;
    raw->transform_ = t.get();
    raw->components_.push_back(std::move(t));
    Enlist(raw->transform_);
    // RemoveObject finds the owning slot through this index, so it must always match the position
    // in objects_.
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    Transform::TouchHierarchy();
    if (parent) {
        // Attach is enough here: a new transform is already dirty and has no world pose to
        // preserve, so SetParent's extra work is not needed.
        raw->transform_->Attach(parent);
        raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    }
    return raw;
}

// Counts listed behaviours, including those not merged yet; disabled ones have left the lists.
size_t World::BehaviourCount() const {
    size_t n = pendingBehaviours_.size();
    for (const Behaviour* b : behaviours_)
        if (b) n++;
    return n;
}

// Returns the first match in objects_ order. Inactive roots are found too, while prefabs and
// objects waiting for destruction are not.
GameObject* World::FindRoot(std::string_view name) const {
    for (const auto& go : objects_)
        if (go && !go->prefab_ && !go->destroyPending_ && !go->transform_->Parent() && go->name_ == name)
            return go.get();
    return nullptr;
}

// Unlike FindRoot, this includes prefabs and objects waiting for destruction. The result is a
// snapshot, so callers can destroy objects while walking it.
std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (go && !go->transform_->Parent()) out.push_back(go.get());
    return out;
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    if (go->transform_->Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects");
        return;
    }
    // Only the root carries the flag. Its children survive a scene load because LoadSceneNow
    // destroys whole trees from their roots.
    go->persistent_ = true;
}

GameObject* World::InstantiateTree(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    if (parent && parent->gameObject()->prefab_) parent = nullptr;  // copies are always live
    std::vector<const GameObject*> nodes;
    CollectPreOrder(original, nodes);

    ObjectRemapScope remap;
    // All ids are reserved before anything is copied, so a reference to an object later in the
    // tree can already be translated.
    for (const GameObject* n : nodes) {
        remap.Add(n->GetInstanceId(), ObjectDB::Reserve());
        for (const auto& c : n->components_)
            if (c.get() == n->transform_ || c->cloner_) remap.Add(c->GetInstanceId(), ObjectDB::Reserve());
    }

    // No Awake runs until the whole copy is built and linked, unless an outer batch is open, in
    // which case it waits for that one.
    BeginAwakeBatch();
    std::unordered_map<const GameObject*, GameObject*> copies;
    GameObject* root = nullptr;
    for (const GameObject* n : nodes) {
        std::unique_ptr<GameObject> go(new GameObject(*n, GameObject::CopyTag{}));
        GameObject* raw = go.get();
        raw->world_ = this;
        auto t = std::make_unique<Transform>(*n->transform_);
        GameObject::KnowClass<Transform>(*t);
        t->gameObject_ = raw;
        t->awake_ = true;
        raw->transform_ = t.get();
        raw->components_.push_back(std::move(t));
        Enlist(raw->transform_);
        for (const auto& c : n->components_) {
            if (c.get() == n->transform_) continue;
            if (!c->cloner_) {
                Log::Error(std::string("Instantiate: a component of '") + n->name_ + "' cannot be copied (" +
                           typeid(*c).name() + ")");
                continue;
            }
            std::unique_ptr<Component> copy = c->cloner_(*c);
            copy->gameObject_ = raw;
            // Queued directly because the batch is open. Activate later decides whether the
            // component's object is active and the component enabled.
            awakeQueue_.push_back(copy->GetInstanceId());
            Enlist(copy.get());
            raw->components_.push_back(std::move(copy));
            Transform::TouchHierarchy();
        }
        raw->worldIndex_ = objects_.size();
        objects_.push_back(std::move(go));
        Transform::TouchHierarchy();
        copies[n] = raw;
        if (n == original) {
            root = raw;
            raw->name_ += "(Clone)";
            raw->transform_->Attach(parent);
            // The position and rotation of the source are kept in world space; the scale stays the
            // copied local value. This has to follow Attach, since the conversion needs the new
            // parent.
            if (parent && worldPositionStays) {
                raw->transform_->SetPosition(original->transform_->Position());
                raw->transform_->SetRotation(original->transform_->Rotation());
            }
        } else {
            // Pre-order guarantees that the parent's copy is already in the map.
            raw->transform_->Attach(copies.at(n->transform_->Parent()->gameObject())->transform_);
        }
        Transform* p = raw->transform_->Parent();
        // Worked out by hand, since Attach does not update the active state. The parent's flag is
        // final by now, set in an earlier round or belonging to an existing object.
        raw->activeInHierarchy_ = raw->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    }
    EndAwakeBatch();
    return root;
}

// ------------------------------------------------------------- destroy

void World::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        const ObjectId id = object->GetInstanceId();
        // The lambda keeps the id instead of the pointer; if the object is gone when the delay
        // ends, the lookup gives null and the call returns at once.
        DelayedCall(delay, [this, id] { Destroy(ObjectDB::Get(id)); });
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyPending_) return;
        std::vector<GameObject*> subtree;
        CollectPreOrder(go, subtree);
        // The whole subtree is marked but only its top is queued, so destroying a child afterwards
        // adds nothing.
        for (GameObject* g : subtree) g->destroyPending_ = true;
        Transform::TouchHierarchy();
        destroyQueue_.push_back(go->GetInstanceId());
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (ComponentAs<Transform>(c)) {
            Log::Error("a Transform cannot be destroyed on its own; destroy its GameObject");
            return;
        }
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
        Transform::TouchHierarchy();
        destroyQueue_.push_back(c->GetInstanceId());
    }
}

// Works at once without the queue, so pointers to the object are dead on return. Null and
// Transforms are ignored.
void World::DestroyImmediate(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(object); c && !ComponentAs<Transform>(c))
        DestroyComponentNow(c);
}

void World::ProcessDestroys() {
    bool removed = false;
    // Callbacks may queue more destruction, so rounds go on until the queue stays empty. An object
    // that went down with its parent earlier in a round is no longer found by its id.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> queue;
        queue.swap(destroyQueue_);
        for (ObjectId id : queue) {
            Object* o = ObjectDB::Get(id);
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(go);
                removed = true;
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(c);
            }
        }
    }
    if (removed) CompactObjects();
}

void World::DestroyNow(GameObject* go) {
    std::vector<GameObject*> subtree;
    CollectPreOrder(go, subtree);
    for (GameObject* g : subtree) g->destroyPending_ = true;
    Transform::TouchHierarchy();
    // The callbacks below may destroy members of the subtree, so each pass looks its objects up by
    // id instead of trusting the pointers.
    std::vector<ObjectId> ids;
    for (GameObject* g : subtree) ids.push_back(g->GetInstanceId());

    // OnDisable for everything first, then OnDestroy, like a real teardown.
    for (ObjectId id : ids)
        if (auto* g = dynamic_cast<GameObject*>(ObjectDB::Get(id)))
            for (size_t i = 0; i < g->components_.size(); ++i) Deactivate(g->components_[i].get());
    for (ObjectId id : ids)
        if (auto* g = dynamic_cast<GameObject*>(ObjectDB::Get(id)))
            for (size_t i = 0; i < g->components_.size(); ++i) {
                Component* c = g->components_[i].get();
                c->destroyPending_ = true;
                // A component that never woke gets no OnDestroy. The flag is cleared before the
                // call, so the callback cannot run twice.
                if (c->awake_ && !ComponentAs<Transform>(c)) {
                    c->awake_ = false;
                    Faults::Guard("OnDestroy", [c] { c->OnDestroy(); });
                }
            }

    // Callbacks may have added children: take the subtree again, then free it leaves first.
    if (!ObjectDB::Get(ids.front())) return;
    subtree.clear();
    CollectPreOrder(go, subtree);
    // The surviving parent must drop its link before the memory goes. For root, A, B and C in
    // pre-order, the loop below then frees C, B, A and root.
    go->transform_->Detach();
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) RemoveObject(*it);
    objectsDirty_ = true;
}

// Closes the gaps left by RemoveObject and renumbers the objects. This is kept apart from
// destruction because it shifts indices that a running walk may depend on.
void World::CompactObjects() {
    if (!objectsDirty_) return;
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
    objectsDirty_ = false;
}

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    // The id is read up front because OnDestroy may destroy the component itself, and then the
    // pointer can no longer be used.
    const ObjectId id = c->GetInstanceId();
    Deactivate(c);
    if (c->awake_) {
        c->awake_ = false;
        Faults::Guard("OnDestroy", [c] { c->OnDestroy(); });
    }
    if (!ObjectDB::Get(id) || !go) return;
    auto& comps = go->components_;
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == c) {
            Delist(c);
            // Held here so that the component is freed only after the list has closed up and the
            // stamp has moved; its destructor then meets a consistent object.
            std::unique_ptr<Component> dying = std::move(comps[i]);
            comps.erase(comps.begin() + static_cast<long>(i));
            Transform::TouchHierarchy();
            break;
        }
}

void World::RemoveObject(GameObject* go) {
    // Children are freed before their parent, so links never dangle.
    go->transform_->children_.clear();
    // Links are cut directly, without Detach, because the relatives in this subtree are being
    // freed as well.
    go->transform_->parent_ = nullptr;
    const size_t i = go->worldIndex_;
    if (i < objects_.size() && objects_[i].get() == go) {
        for (const auto& c : go->components_) Delist(c.get());
        // The slot is emptied before the object's destructor runs, and it stays in place so that
        // other objects keep their worldIndex_.
        std::unique_ptr<GameObject> dying = std::move(objects_[i]);
        objects_[i] = nullptr;
    }
}

// ---------------------------------------------------------------- scenes

void World::LoadScene(const std::string& name) { pendingScene_ = name; }

bool World::LoadSceneNow(const std::string& name) {
    // Looked up first, so an unknown name leaves the current scene as it is.
    const std::function<void()>* build = Scenes::Find(name);
    if (!build) {
        Log::Error("no scene named '" + name + "'");
        return false;
    }
    for (GameObject* root : Roots())
        if (ObjectDB::Get(root->GetInstanceId()) && !root->persistent_) DestroyNow(root);
    CompactObjects();
    time_.sceneLoadTime = time_.time;
    sceneName_ = name;
    // The builder creates the whole scene before any Awake runs, so an Awake can look for objects
    // built after its own.
    BeginAwakeBatch();
    (*build)();
    EndAwakeBatch();
    return true;
}

// Registering a name again replaces its builder.
void Scenes::Register(const std::string& name, std::function<void()> build) { SceneTable()[name] = std::move(build); }

bool Scenes::Exists(const std::string& name) { return SceneTable().count(name) != 0; }

// The pointer stays good while other scenes are registered, since unordered_map does not move its
// elements when it grows.
const std::function<void()>* Scenes::Find(const std::string& name) {
    auto it = SceneTable().find(name);
    return it == SceneTable().end() ? nullptr : &it->second;
}

// Only requests the change: the switch happens near the end of the frame. Without a world the
// request is dropped.
void Scenes::Load(const std::string& name) {
    if (World* w = World::Current()) w->LoadScene(name);
}

const std::string& Scenes::Current() {
    static const std::string none;
    World* w = World::Current();
    return w ? w->CurrentSceneName() : none;
}

void Templates::Register(const std::string& name, std::function<GameObject*(Transform*)> build) {
    TemplateTable()[name] = std::move(build);
}

bool Templates::Exists(const std::string& name) { return TemplateTable().count(name) != 0; }

GameObject* Templates::Instantiate(const std::string& name, Transform* parent) {
    World* w = World::Current();
    auto it = TemplateTable().find(name);
    if (!w || it == TemplateTable().end()) {
        Log::Error("no template named '" + name + "'");
        return nullptr;
    }
    // Holds back Awake until the template has finished building and wiring its objects.
    w->BeginAwakeBatch();
    GameObject* root = it->second(parent);
    w->EndAwakeBatch();
    return root;
}

// ----------------------------------------------------------- frame tasks

uint64_t World::StartTask(Behaviour* owner, Task task) {
    // The coroutine frame now belongs to the entry, and SweepTasks is what destroys it.
    Task::Handle h = task.Release();
    if (!h) return 0;
    TaskEntry e;
    e.id = nextTaskId_++;
    e.handle = h;
    if (owner) {
        e.owner = owner->GetInstanceId();
        e.owned = true;
    }
    const uint64_t id = e.id;
    tasks_.push_back(std::move(e));
    // The task is ticked right away instead of waiting for TickTasks, so it may already be
    // finished when the caller receives the id.
    ResumeTask(tasks_.size() - 1);
    return id;
}

void World::ResumeTask(size_t index) {
    // Keeps SweepTasks from freeing a coroutine that is still executing, even if it has cancelled
    // itself.
    tasks_[index].running = true;
    const Task::Handle h = tasks_[index].handle;
    const bool done = Task::Tick(h);
    // The task may have started others: the vector may have moved, the index holds.
    tasks_[index].running = false;
    if (done) tasks_[index].cancelled = true;
}

// Only marks the entry, so a task may stop itself; the frame is freed by a later sweep. An unknown
// id has no effect.
void World::StopTask(uint64_t id) {
    for (auto& t : tasks_)
        if (t.id == id) t.cancelled = true;
}

void World::StopTasksOf(const Behaviour* owner) {
    const ObjectId id = owner->GetInstanceId();
    for (auto& t : tasks_)
        if (t.owned && t.owner == id) t.cancelled = true;
}

uint64_t World::DelayedCall(float seconds, std::function<void()> action, bool realtime) {
    // Without an owner, the call is not stopped when some behaviour is disabled; it can be
    // cancelled through the returned id.
    return StartTask(nullptr, CallAfter(seconds, realtime, std::move(action)));
}

bool World::IsTaskRunning(uint64_t id) const {
    // Finished tasks are marked cancelled too, so the answer is the same before and after the
    // sweep removes them.
    for (const auto& t : tasks_)
        if (t.id == id) return !t.cancelled;
    return false;
}

size_t World::RunningTaskCount() const {
    size_t n = 0;
    for (const auto& t : tasks_) n += t.cancelled ? 0 : 1;
    return n;
}

void World::TickTasks() {
    tickingTasks_ = true;
    // The count is fixed beforehand: tasks started during this pass have had their first tick in
    // StartTask and should not get a second one this frame.
    for (size_t i = 0, n = tasks_.size(); i < n; ++i) {
        if (tasks_[i].cancelled) continue;
        if (tasks_[i].owned && !ObjectDB::Get(tasks_[i].owner)) {
            tasks_[i].cancelled = true;
            continue;
        }
        ResumeTask(i);
    }
    tickingTasks_ = false;
    SweepTasks();
}

void World::SweepTasks() {
    // Compacting during the tick loop would shift the indices that TickTasks and ResumeTask rely
    // on.
    if (tickingTasks_) return;
    std::vector<Task::Handle> dead;
    size_t keep = 0;
    for (size_t i = 0; i < tasks_.size(); ++i) {
        // Survivors slide down over the gaps: with B cancelled in A, B, C, C moves to slot 1 and
        // the list shrinks to two.
        if (tasks_[i].cancelled && !tasks_[i].running)
            dead.push_back(tasks_[i].handle);
        else
            tasks_[keep++] = std::move(tasks_[i]);
    }
    tasks_.resize(keep);
    // Frames are freed once the list is consistent: their destructors may start tasks.
    for (Task::Handle h : dead) h.destroy();
}

// --------------------------------------------------------- app callbacks

void World::SendApplicationPause(bool paused) {
    // Merging first lets behaviours enabled since the last frame hear the message too. Those still
    // waiting for Start are included, disabled ones are not.
    MergePendingBehaviours();
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->enableCalled_)
            Faults::Guard("OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    MergePendingBehaviours();
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->enableCalled_)
            Faults::Guard("OnApplicationFocus", [b, focused] { b->OnApplicationFocus(focused); });
}

}  // namespace eng

namespace eng {
// Destroyed objects leave null slots until compaction, so the size of the list alone could be too
// high. Prefabs are counted.
size_t World::ObjectCount() const {
    size_t n = 0;
    for (const auto& go : objects_) n += go ? 1 : 0;
    return n;
}
}  // namespace eng
