// One tween step with many tweens running: what a busy screen costs a frame.
#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenService.h"

namespace {

eng::AppOptions Quiet() {
    eng::AppOptions o;
    o.quiet = true;
    o.inMemoryStore = true;
    return o;
}

// 10,000 objects bobbing on endless ping-pong moves: the step alone.
void BM_TweenStepLocalMoves(benchmark::State& state) {
    eng::Application app(Quiet());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        eng::Transform* t = eng::GameObject::Create("bob")->transform();
        eng::Tween::LocalMoveY(t, 1.0f, 0.5f + 0.0001f * static_cast<float>(i))
            .SetEase(eng::Ease::InOutQuad)
            .SetLoops(-1, eng::LoopType::PingPong);
    }
    app.RunFrames(2);
    auto* tweens = app.world().GetService<eng::TweenService>();
    for (auto _ : state) tweens->Step();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenStepLocalMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 10,000 value tweens handing a number to a function: the library's own overhead.
void BM_TweenStepValues(benchmark::State& state) {
    eng::Application app(Quiet());
    const int n = static_cast<int>(state.range(0));
    float sink = 0;
    for (int i = 0; i < n; ++i)
        eng::Tween::Value(0, 1, 1, [&sink](float v) { sink += v; }).SetLoops(-1, eng::LoopType::PingPong);
    app.RunFrames(2);
    auto* tweens = app.world().GetService<eng::TweenService>();
    for (auto _ : state) tweens->Step();
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenStepValues)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A whole frame with 10,000 running moves (the frame loop around the step included).
void BM_FrameWithTweens(benchmark::State& state) {
    eng::Application app(Quiet());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        eng::Tween::LocalMove(eng::GameObject::Create("m")->transform(), {1, 2, 3}, 1).SetLoops(-1, eng::LoopType::PingPong);
    app.RunFrames(2);
    for (auto _ : state) app.world().Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
