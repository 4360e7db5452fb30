// A throw inside the frame stops where it was thrown: the failure is counted and
// logged, and everything else in the frame and the frames after it goes on.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/Faults.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Task.h"
#include "engine/tween/Tween.h"
#include "support/Headless.h"

using namespace eng;

namespace {

// Each hook runs a function set from outside, so one class can play both the healthy and the
// failing part; an empty function is skipped.
class Thrower : public Behaviour {
public:
    std::function<void(Thrower&)> start, update, late;
    int updates = 0;

protected:
    void Start() override {
        if (start) start(*this);
    }
    void Update() override {
        // Counted before the hook runs, so an update that throws is counted too.
        ++updates;
        if (update) update(*this);
    }
    void LateUpdate() override {
        if (late) late(*this);
    }
};

class FaultsTest : public testing_support::HeadlessTest {
protected:
    Thrower* Make(const char* name) { return GameObject::Create(name)->AddComponent<Thrower>(); }
};

[[noreturn]] void Throw(Thrower&) { throw std::runtime_error("broken"); }

}  // namespace

TEST_F(FaultsTest, ABehaviourThatThrowsStopsThereAndTheFrameGoesOn) {
    struct Case {
        const char* where;
        std::function<void(Thrower*)> arm;
    };
    const Case cases[] = {
        {"Start", [](Thrower* t) { t->start = Throw; }},
        {"Update", [](Thrower* t) { t->update = Throw; }},
        {"LateUpdate", [](Thrower* t) { t->late = Throw; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Thrower* before = Make("before");
        Thrower* broken = Make("broken");
        Thrower* after = Make("after");
        c.arm(broken);
        const uint64_t faults = Faults::Count();
        Frames(3);
        EXPECT_EQ(before->updates, 3);
        EXPECT_EQ(after->updates, 3);
        EXPECT_EQ(broken->updates, 3) << "the next frame calls it again";
        // A lower bound, because a hook that is called in each of the three frames can fail more
        // than once.
        EXPECT_GE(Faults::Count(), faults + 1);
        for (Thrower* t : {before, broken, after}) Destroy(t->gameObject());
        // Lets the destruction take effect, so the broken object adds no faults to the next case.
        Frames(1);
    }
}

TEST_F(FaultsTest, TweensDelayedCallsAndFrameTasksThatThrowEndAloneAndAreCounted) {
    GameObject* go = GameObject::Create("host");
    const uint64_t faults = Faults::Count();
    bool otherTweenDone = false, laterCallRan = false;
    float value = 0;
    // Runs for about 6 frames of 1/60 s and throws once the value passes 0.5, while the tween
    // below must still reach 1.
    Tween::Value(0, 1, 0.1f, [](float v) {
        if (v > 0.5f) throw std::logic_error("tween");
    });
    Tween::Value(0, 1, 0.1f, [&](float v) { value = v; }).OnComplete([&] { otherTweenDone = true; });
    Tween::DelayedCall(0.05f, [] { throw std::runtime_error("call"); });
    Tween::DelayedCall(0.2f, [&] { laterCallRan = true; });
    // An int is not a std::exception, so a handler for that type alone would miss this one.
    world().DelayedCall(0.05f, [] { throw 7; });
    auto* host = go->AddComponent<Thrower>();
    // The lambda captures nothing, so the coroutine can outlive the closure, which is destroyed at
    // the end of this statement.
    host->StartCoroutine([]() -> Task {
        co_await Wait(0.05f);
        throw std::runtime_error("task");
    }());
    Frames(30);
    EXPECT_TRUE(otherTweenDone);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(laterCallRan);
    // One each for the tween, the two failing delayed calls and the coroutine; a tween that went
    // on throwing would push this higher.
    EXPECT_EQ(Faults::Count(), faults + 4);
    EXPECT_EQ(host->updates, 30);
}
