// One frame of a scene of many idle behaviours: the fixed cost of the frame loop.
#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/scene/World.h"

namespace {

// The empty body leaves only the engine's own cost of reaching a behaviour, so the timings don't
// depend on any work done in Update.
class Idle : public eng::Behaviour {
public:
    void Update() override {}
};

void BM_FrameOfIdleBehaviours(benchmark::State& state) {
    eng::AppOptions o;
    o.quiet = true;
    o.inMemoryStore = true;
    eng::Application app(o);
    const int n = static_cast<int>(state.range(0));
    eng::GameObject* root = eng::GameObject::Create("root");
    for (int i = 0; i < n; ++i) eng::GameObject::Create("b", root->transform())->AddComponent<Idle>();
    app.RunFrames(2);  // Start and list them all
    for (auto _ : state) app.world().Frame(1.0f / 60);
    // Counts one item per behaviour and frame: 100 iterations with 10,000 behaviours report
    // 1,000,000 items, which makes the rate comparable if the argument changes.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOfIdleBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_InstantiateSmallTree(benchmark::State& state) {
    eng::AppOptions o;
    o.quiet = true;
    o.inMemoryStore = true;
    eng::Application app(o);
    eng::GameObject* prefab = eng::GameObject::CreatePrefab("crate");
    for (int i = 0; i < 8; ++i) eng::GameObject::Create("piece", prefab->transform())->AddComponent<Idle>();
    for (auto _ : state) {
        eng::GameObject* copy = eng::Instantiate(prefab);
        eng::Destroy(copy);
        // The frame belongs to the timed work, so the figure covers copying the nine-object tree,
        // destroying the copy and one frame after that.
        app.world().Frame(1.0f / 60);
    }
}
BENCHMARK(BM_InstantiateSmallTree)->Unit(benchmark::kMicrosecond);

}  // namespace
