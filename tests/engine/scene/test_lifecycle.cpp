/*
 * Pins down when the engine calls a behaviour: the order of phases in a frame, waking and
 * enabling, deferred destruction, fixed steps and scene changes. A Recorder notes its callbacks as
 * id and name in a log reached through gLog, and the tests drive frames by hand and compare the
 * log or the counters with what is wanted. Creating an active object already writes to the log, so
 * tests clear it before the part they compare. The reuse of freed slots is checked on a world of
 * its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "support/Headless.h"

using namespace eng;
using testing_support::HeadlessTest;

namespace {

// Points at the running fixture's log. It is null outside a LifecycleTest, and Note then drops the
// line.
std::vector<std::string>* gLog = nullptr;
void Note(const std::string& s) {
    if (gLog) gLog->push_back(s);
}

class Recorder : public Behaviour {
public:
    Recorder() = default;
    Recorder(std::string id_, int order_) : id(std::move(id_)), order(order_) {}
    std::string id = "r";
    int order = 0;
    int updates = 0, fixedUpdates = 0;
    int ExecutionOrder() const override { return order; }
    void Awake() override { Note(id + ".Awake"); }
    void OnEnable() override { Note(id + ".OnEnable"); }
    void Start() override { Note(id + ".Start"); }
    void Update() override {
        updates++;
        Note(id + ".Update");
    }
    void FixedUpdate() override {
        fixedUpdates++;
        Note(id + ".FixedUpdate");
    }
    void LateUpdate() override { Note(id + ".LateUpdate"); }
    void OnDisable() override { Note(id + ".OnDisable"); }
    void OnDestroy() override { Note(id + ".OnDestroy"); }
};

class LifecycleTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        gLog = &log;
    }
    void TearDown() override {
        // The base goes first so that a callback running during its tear-down still finds a live
        // log; gLog is emptied before the fixture, which owns the log, is gone.
        HeadlessTest::TearDown();
        gLog = nullptr;
    }
    // Id and order go in through the constructor because Awake and OnEnable run within
    // AddComponent on an active object; an id set afterwards would leave "r.Awake" in the log.
    Recorder* Make(const std::string& id, Transform* parent = nullptr, int order = 0) {
        return GameObject::Create(id, parent)->AddComponent<Recorder>(id, order);
    }
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, FrameRunsPhasesInTheWrittenOrder) {
    auto* r = Make("a");
    for (auto phase : {FramePhase::Input, FramePhase::Physics, FramePhase::Tasks, FramePhase::Tweens,
                       FramePhase::Late, FramePhase::Render}) {
        world().AddSystem(phase, [phase] { Note("system" + std::to_string(static_cast<int>(phase))); });
    }
    world().DelayedCall(0.0f, [] { Note("task"); });
    log.clear();
    // Two fixed steps fit in 0.04 s.
    world().Frame(0.04f);
    // The first frame has taken Start out of the way. Destroy only marks the object, so in the
    // next frame it still gets its fixed steps, Update and LateUpdate, and goes just before the
    // last system runs.
    Destroy(r->gameObject());
    log.clear();
    // A delayed call runs once, so the one from the first frame is used up and a new one is
    // needed. Even with no delay it waits for its place in the frame, after Update.
    world().DelayedCall(0.0f, [] { Note("task"); });
    world().Frame(0.04f);
    // system1 follows each FixedUpdate and so appears twice, as 0.04 s holds two steps of 0.02 s;
    // the other systems run once per frame.
    const std::vector<std::string> expected = {
        "system0",     "a.FixedUpdate", "system1", "a.FixedUpdate", "system1", "a.Update",  "task",
        "system2",     "system3",       "a.LateUpdate", "system4",  "a.OnDisable", "a.OnDestroy", "system5"};
    EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
    Make("a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log.clear();
    // One frame of 1/60 s is about 0.0167 s, less than a 0.02 s step, which is why no FixedUpdate
    // is expected below.
    world().Frame(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderBeatsCreationOrder) {
    Make("late");
    // Made second but with the lower order, -100 against 0, so going by creation order would give
    // the opposite result.
    Make("early", nullptr, -100);
    log.clear();
    world().Frame(1.0f / 60);
    std::vector<std::string> updates;
    for (auto& s : log)
        if (s.find(".Update") != std::string::npos) updates.push_back(s);
    EXPECT_EQ(updates, (std::vector<std::string>{"early.Update", "late.Update"}));
}

TEST_F(LifecycleTest, EnableAndDisableFollowTheHierarchyOncePerRealChange) {
    auto* parent = Make("p");
    auto* child = Make("c", parent->transform());
    log.clear();
    child->gameObject()->SetActive(false);
    parent->gameObject()->SetActive(false);  // child already off: no second OnDisable
    parent->gameObject()->SetActive(false);  // no change at all
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "p.OnDisable"}));
    log.clear();
    parent->gameObject()->SetActive(true);  // the child stays off by itself
    EXPECT_EQ(log, (std::vector<std::string>{"p.OnEnable"}));
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    log.clear();
    // OnEnable needs both: the object active in the hierarchy and the behaviour enabled. Disabling
    // it here logs nothing, since with its object off it was not enabled in effect.
    child->SetEnabled(false);
    child->gameObject()->SetActive(true);  // object on, behaviour still disabled
    EXPECT_TRUE(log.empty());
    child->SetEnabled(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    auto* go = GameObject::Create("off");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>("off", 0);
    EXPECT_TRUE(log.empty());
    // Passing time must not wake it: Awake waits for the activation, and until then no Update
    // arrives either.
    world().Frame(1.0f / 60);
    EXPECT_EQ(r->updates, 0);
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesEmptyAfterwards) {
    auto* parent = Make("p");
    auto* child = Make("c", parent->transform());
    Ref<Recorder> childRef(child);
    Ref<GameObject> parentRef(parent->gameObject());
    // Only the parent is named, yet the child goes with it, and each must get OnDestroy exactly
    // once.
    Destroy(parent->gameObject());
    EXPECT_TRUE(childRef);  // still there until the end of the frame
    world().Frame(1.0f / 60);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(std::count(log.begin(), log.end(), "c.OnDestroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.OnDestroy"), 1);
    // A destroyed object's slot is reused with a new generation: old handles stay empty.
    auto* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
    auto* r = Make("a");
    GameObject* go = r->gameObject();
    Destroy(r);
    world().Frame(1.0f / 60);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(go));
}

TEST_F(LifecycleTest, FixedStepsAccumulateScaledTime) {
    auto* r = Make("a");
    // A frame is shorter than a fixed step, so what is left over has to be carried on: six frames
    // make 0.1 s and give five steps, and sixty give fifty.
    for (int i = 0; i < 60; ++i) world().Frame(1.0f / 60);
    EXPECT_EQ(r->fixedUpdates, 50);  // one second of 0.02 s steps
    EXPECT_EQ(r->updates, 60);
    // At scale 0 frames still run Update and unscaled time goes on to 70/60 s, but scaled time
    // stays at 1 s and so fills no further steps.
    Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i) world().Frame(1.0f / 60);
    EXPECT_EQ(r->fixedUpdates, 50);
    EXPECT_EQ(r->updates, 70);
    EXPECT_NEAR(Time::GetTime(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::UnscaledTime(), 70.0f / 60, 1e-4f);
    EXPECT_EQ(Time::FrameCount(), 70u);
}

TEST_F(LifecycleTest, FindObjectOfTypeAnswersTheFirstActiveOne) {
    auto* a = Make("a");
    auto* b = Make("b");
    EXPECT_EQ(FindObjectOfType<Recorder>(), a);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), b);
    EXPECT_EQ(FindObjectOfType<Recorder>(true), a);
}

TEST_F(LifecycleTest, SceneLoadReplacesAllButPersistentObjects) {
    Scenes::Register("TestSceneA", [] { GameObject::Create("fromA"); });
    Scenes::Register("TestSceneB", [] { GameObject::Create("fromB"); });
    ASSERT_TRUE(world().LoadSceneNow("TestSceneA"));
    auto* keeper = Make("keeper");
    DontDestroyOnLoad(keeper->gameObject());
    // Half a second passes here, so that a level time of 0 after the switch shows a reset and not
    // a clock that never ran.
    for (int i = 0; i < 30; ++i) world().Frame(1.0f / 60);
    // This only asks for the scene; the switch comes once the frame's work is done, so code
    // running in that frame keeps its objects.
    Scenes::Load("TestSceneB");
    EXPECT_NE(world().FindRoot("fromA"), nullptr);  // loads at the end of the frame
    world().Frame(1.0f / 60);
    EXPECT_EQ(world().FindRoot("fromA"), nullptr);
    EXPECT_NE(world().FindRoot("fromB"), nullptr);
    EXPECT_NE(world().FindRoot("keeper"), nullptr);
    EXPECT_EQ(Scenes::Current(), "TestSceneB");
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.0f, 1e-6f);
    EXPECT_FALSE(world().LoadSceneNow("NoSuchScene"));
}

}  // namespace

// Freed slots are handed out lowest first, so the order of the ids a run gets
// depends on that run alone (the physics orders contacts by id; a replay relies
// on it), not on the order an earlier world freed its objects in.
TEST(ObjectIds, FreedSlotsAreTakenLowestFirst) {
    eng::World world;
    std::vector<eng::GameObject*> made;
    for (int i = 0; i < 6; ++i) made.push_back(world.CreateGameObject("o" + std::to_string(i), nullptr));
    std::vector<uint32_t> freed;
    // Freed in a mixed order, so handing slots out by first or last freed would both fail.
    for (int i : {4, 1, 3}) {
        eng::GameObject* go = made[static_cast<size_t>(i)];
        freed.push_back(go->GetInstanceId().index);
        freed.push_back(go->transform()->GetInstanceId().index);
        world.DestroyImmediate(go);
    }
    // Each object takes two slots, its own and its transform's. Were the twelve slots numbered 0
    // to 11 in order of creation, this would sort to 2, 3, 6, 7, 8, 9, and each new object must
    // take the next pair, its own slot first.
    std::sort(freed.begin(), freed.end());
    for (size_t k = 0; k < 3; ++k) {
        eng::GameObject* go = world.CreateGameObject("n", nullptr);
        EXPECT_EQ(go->GetInstanceId().index, freed[2 * k]) << k;
        EXPECT_EQ(go->transform()->GetInstanceId().index, freed[2 * k + 1]) << k;
    }
}

namespace {
// Only a late step: the frame leaves it out of the other phases once it has
// run their empty defaults, and a derived class that adds an update gets it.
class LateOnly : public Behaviour {
public:
    int lates = 0;
    void LateUpdate() override { lates++; }
};
class LateAndUpdate : public LateOnly {
public:
    int updates = 0;
    void Update() override { updates++; }
};
}  // namespace

TEST_F(LifecycleTest, BehavioursWithoutAFrameCallbackStillGetTheOthers) {
    auto* late = GameObject::Create("late")->AddComponent<LateOnly>();
    auto* both = GameObject::Create("both")->AddComponent<LateAndUpdate>();
    // More than one frame is needed, since a behaviour is left out of a phase only after its empty
    // default has run there once.
    Frames(5);
    EXPECT_EQ(late->lates, 5);
    EXPECT_EQ(both->lates, 5);
    EXPECT_EQ(both->updates, 5);
    // A copy of the class without updates is a behaviour like any other.
    auto* copy = Instantiate(both->gameObject())->GetComponent<LateAndUpdate>();
    // The copy took over the original's counts of 5, so they are cleared to count its own frames
    // alone.
    copy->updates = copy->lates = 0;
    Frames(2);
    EXPECT_EQ(copy->updates, 2);
    EXPECT_EQ(copy->lates, 2);
    // Five frames before the copy and two after: the older behaviour kept its late step all along.
    EXPECT_EQ(late->lates, 7);
}
