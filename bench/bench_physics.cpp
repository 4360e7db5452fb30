// Physics: one fixed step of a busy stage, and touch-style ray casts.
//
// The stage: a floor, 200 debris boxes riding a moving stage (so every body
// is teleported and awake every step, the costly case; 40 of them lie on top
// of others), 50 triggers moving with
// the stage (the crushable objects' volumes), and a kinematic crusher head
// stroking up and down through them. Goal: a step under 1 ms.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/app/Application.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace eng;

class Counter : public Behaviour {
public:
    int events = 0;
    void OnTriggerEnter(Collider*) override { ++events; }
    void OnTriggerStay(Collider*) override { ++events; }
    void OnTriggerExit(Collider*) override { ++events; }
};

struct Stage {
    GameObject* stage = nullptr;
    GameObject* head = nullptr;
};

AppOptions Quiet() {
    AppOptions o;
    o.quiet = true;
    o.inMemoryStore = true;
    return o;
}

Stage BuildStage() {
    Stage s;
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {60, 1, 20};

    s.stage = GameObject::Create("stage");
    for (int i = 0; i < 200; ++i) {
        GameObject* piece = GameObject::Create("piece", s.stage->transform());
        // Debris lies on the belt: a 20 × 10 spread, every fourth piece on top of another.
        const int k = i % 160;
        const float y = i < 160 ? 0.25f : 0.75f;
        piece->transform()->SetLocalPosition({-10 + (k % 20) * 1.0f, y, -4.5f + (k / 20) * 1.2f});
        piece->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        piece->AddComponent<Rigidbody>();
    }
    for (int i = 0; i < 50; ++i) {
        GameObject* object = GameObject::Create("object", s.stage->transform());
        object->transform()->SetLocalPosition({-12 + (i % 25) * 1.0f, 0.5f, -3 + (i / 25) * 6.0f});
        auto* box = object->AddComponent<BoxCollider>();
        box->size = {0.9f, 1, 0.9f};
        box->isTrigger = true;
        object->AddComponent<Counter>();
    }
    s.head = GameObject::Create("head");
    auto* head = s.head->AddComponent<BoxCollider>();
    head->size = {1.5f, 0.3f, 1.5f};
    head->isTrigger = true;
    s.head->AddComponent<Rigidbody>()->isKinematic = true;
    s.head->AddComponent<Counter>();
    return s;
}

void Animate(Stage& s, int step) {
    // 2 units per second along x, back and forth over 4 s; a stroke every 0.4 s.
    const float t = step * 0.02f;
    const float x = std::fmod(t, 8.0f) < 4.0f ? std::fmod(t, 4.0f) * 2 - 4 : 4 - std::fmod(t, 4.0f) * 2;
    s.stage->transform()->SetPosition({x, 0, 0});
    const float phase = std::fmod(t, 0.4f) / 0.4f;
    s.head->transform()->SetPosition({0, 0.5f + 3 * std::fabs(1 - 2 * phase), -3});
}

void BM_PhysicsStepRidingStage(benchmark::State& state) {
    Application app(Quiet());
    PhysicsWorld& pw = *app.world().GetService<PhysicsWorld>();
    Stage s = BuildStage();
    int step = 0;
    for (; step < 100; ++step) {  // let the debris land first
        Animate(s, step);
        pw.Step(0.02f);
    }
    for (auto _ : state) {
        Animate(s, step++);
        pw.Step(0.02f);
    }
    state.counters["pairs"] = static_cast<double>(pw.TouchingPairCount());
}
BENCHMARK(BM_PhysicsStepRidingStage)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PhysicsStepSettled(benchmark::State& state) {
    // The same scene standing still: debris asleep, only the crusher moves.
    Application app(Quiet());
    PhysicsWorld& pw = *app.world().GetService<PhysicsWorld>();
    Stage s = BuildStage();
    for (int i = 0; i < 200; ++i) pw.Step(0.02f);
    int step = 0;
    for (auto _ : state) {
        const float phase = std::fmod(step++ * 0.02f, 0.4f) / 0.4f;
        s.head->transform()->SetPosition({0, 0.5f + 3 * std::fabs(1 - 2 * phase), -3});
        pw.Step(0.02f);
    }
}
BENCHMARK(BM_PhysicsStepSettled)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Raycast1000(benchmark::State& state) {
    // Touch rays straight down through the settled stage, spread over it.
    Application app(Quiet());
    PhysicsWorld& pw = *app.world().GetService<PhysicsWorld>();
    BuildStage();
    for (int i = 0; i < 200; ++i) pw.Step(0.02f);
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const float x = -15 + (i % 40) * 0.75f, z = -5 + (i / 40) * 0.4f;
            RaycastHit hit;
            hits += Physics::Raycast(Ray{{x, 20, z}, {0, -1, 0}}, &hit) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Raycast1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
