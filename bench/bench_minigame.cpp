// The mini-games' frame cost without rendering: one frame of each type while
// the scripted player plays it through the touch path (its tools, objects,
// coverage grids and textures, the interface and the rest of the game's
// behaviours). A run that ends is started again outside the timing.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/debug/AutoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/minigame/MiniGameScene.h"
#include "game/save/GameSaveData.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void Enter(int type) {
    game::GameSaveData::SetSelectMiniGame(type);
    game::GameManager::Instance()->SetState(game::GameManager::MINIGAME);
}

void BM_MiniGameFrame(benchmark::State& state) {
    eng::Log::SetEnabled(false);
    const int type = static_cast<int>(state.range(0));
    auto app = bench::BootGame();
    app->RunUntil(bench::AtTitle, 600);
    Enter(type);
    auto* player = eng::GameObject::Create("AutoPlayer")->AddComponent<game::AutoPlayer>();
    player->levelsToPlay = 1000;
    player->quitWhenDone = false;
    player->print = [](const std::string&) {};
    game::MiniGameScene* scene = game::MiniGameScene::Instance();
    for (auto _ : state) {
        if (scene->CurrentState() != game::MiniGameScene::PLAY ||
            game::GameManager::Instance()->CurrentState() != game::GameManager::MINIGAME) {
            state.PauseTiming();
            Enter(type);
            app->world().Frame(kFrame);
            state.ResumeTiming();
        }
        app->world().Frame(kFrame);
    }
    state.SetLabel(game::MiniGameScene::TypeName(type));
}
BENCHMARK(BM_MiniGameFrame)
    ->DenseRange(0, game::MiniGameScene::MAX - 1)
    ->ArgName("type")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

}  // namespace
