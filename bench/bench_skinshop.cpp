// The skin shop's costs: opening it the first time (its 38 crusher buttons,
// their models and the first sample are built), opening it again, and one frame
// of the open shop without rendering, standing still and while the list is
// dragged.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/scene/World.h"
#include "engine/ui/UICamera.h"
#include "game/flow/GameManager.h"
#include "game/rewards/SkinSelectScene.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void SetState(game::GameManager::StateType s) { game::GameManager::Instance()->SetState(s); }

void BM_ShopFirstOpening(benchmark::State& state) {
    eng::Log::SetEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto app = bench::BootGame();
        app->RunUntil(bench::AtTitle, 600);
        state.ResumeTiming();
        SetState(game::GameManager::SKIN_SELECT);
        benchmark::DoNotOptimize(game::SkinSelectScene::Instance()->selectSkinBtn[0].size());
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ShopLaterOpening(benchmark::State& state) {
    eng::Log::SetEnabled(false);
    auto app = bench::BootGame();
    app->RunUntil(bench::AtTitle, 600);
    SetState(game::GameManager::SKIN_SELECT);
    app->RunFrames(2);
    for (auto _ : state) {
        state.PauseTiming();
        SetState(game::GameManager::TITLE);
        app->RunFrames(1);
        state.ResumeTiming();
        SetState(game::GameManager::SKIN_SELECT);
    }
}
BENCHMARK(BM_ShopLaterOpening)->Unit(benchmark::kMicrosecond)->Iterations(200);

// One frame of the open shop: touches, the list, its bar and arrows, the turning
// sample, every item button and the rest of the game's behaviours.
void BM_ShopFrame(benchmark::State& state) {
    eng::Log::SetEnabled(false);
    const bool dragging = state.range(0) != 0;
    auto app = bench::BootGame();
    app->RunUntil(bench::AtTitle, 600);
    SetState(game::GameManager::SKIN_SELECT);
    app->RunFrames(30);
    eng::Camera* ui = eng::UICamera::Find()->camera();
    auto screen = [ui](float x, float y) {
        const eng::Vector3 s = ui->WorldToScreenPoint({x, y, 0});
        return eng::Vector2{s.x, s.y};
    };
    float x = 600;
    int frame = 0;
    if (dragging) eng::InputScript::BeginTouch(1, screen(x, 452));
    for (auto _ : state) {
        if (dragging) {
            // Back and forth across the window, a finger's pace.
            x += (frame++ / 40) % 2 == 0 ? -10.0f : 10.0f;
            eng::InputScript::MoveTouch(1, screen(x, 452));
        }
        app->world().Frame(kFrame);
    }
    if (dragging) eng::InputScript::EndTouch(1);
}
BENCHMARK(BM_ShopFrame)->Arg(0)->Arg(1)->ArgName("dragging")->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
