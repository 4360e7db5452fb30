// Shared pieces of the physics tests: a recorder of contact callbacks and
// builders for boxes with or without bodies.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "support/Headless.h"

namespace physics_test {

using namespace eng;

// Writes "<id> <event> <other's name>" for every callback it gets.
class ContactRecorder : public Behaviour {
public:
    // A recorder made without a log still fills collisions, but Note then writes nothing.
    ContactRecorder() = default;
    ContactRecorder(std::vector<std::string>* log_, std::string id_) : log(log_), id(std::move(id_)) {}
    // Not owned. Box points every recorder it adds at the fixture's one log, so lines from
    // different objects stand in the order their callbacks came.
    std::vector<std::string>* log = nullptr;
    std::string id;
    std::vector<Collision> collisions;  // every collision enter, as received

    void OnTriggerEnter(Collider* o) override { Note("trigger-enter", o); }
    void OnTriggerStay(Collider* o) override { Note("trigger-stay", o); }
    void OnTriggerExit(Collider* o) override { Note("trigger-exit", o); }
    void OnCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        Note("collision-enter", c.collider);
    }
    void OnCollisionExit(const Collision& c) override { Note("collision-exit", c.collider); }

private:
    // The other side may already be destroyed when an exit arrives. It is then written as "null",
    // which is why tests look for lines such as "zone trigger-exit null".
    void Note(const char* what, const Collider* other) {
        if (log) log->push_back(id + " " + what + " " + (other ? other->name() : std::string("null")));
    }
};

enum class Body { None, Kinematic, Dynamic };

class PhysicsTest : public testing_support::HeadlessTest {
protected:
    PhysicsWorld& physics() { return *world().GetService<PhysicsWorld>(); }
    // Steps physics directly with a fixed 0.02 s, without running a whole frame: Step(150) is 3 s
    // of simulation. Tests that need the frame loop call Frames instead.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) physics().Step(0.02f);
    }

    // A box (collider size `size`) at `pos`, with a recorder named like the object.
    BoxCollider* Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger, Body body = Body::None,
                     Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(pos);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        // With Body::None the box gets no Rigidbody of its own: it is static, or part of a body
        // further up if its parent has one.
        if (body != Body::None) {
            auto* rb = go->AddComponent<Rigidbody>();
            rb->isKinematic = body == Body::Kinematic;
        }
        go->AddComponent<ContactRecorder>(&log, name);
        return box;
    }

    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    // Counts lines that begin with the prefix, so "box collision-exit" covers exits from any
    // partner, while Count needs the whole line to match.
    int CountPrefix(const std::string& prefix) const {
        return static_cast<int>(std::count_if(log.begin(), log.end(),
                                              [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }

    std::vector<std::string> log;
};

}  // namespace physics_test
