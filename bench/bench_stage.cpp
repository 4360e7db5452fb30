// The main stage's costs: one frame of a level in play (game logic and physics,
// no rendering), the same in the most dressed level, a whole level played headless, start-up to a title that takes
// a tap, and the peak memory of a 25-level autoplay run of the game binary.
#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "content/GameContent.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/core/StateBaseClass.h"
#include "game/debug/AutoPlayer.h"
#include "game/debug/DebugManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneManager.h"
#include "game/flow/TitleScene.h"
#include "game/save/GameSaveData.h"
#include "game/stage/MainScene.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// The last boss stage of the list, the one that carries the most dressing.
constexpr int kDressedLevel = 20;

using bench::AtTitle;
using bench::BootGame;

game::GameManager::StateType State() { return game::GameManager::Instance()->CurrentState(); }

// A player that never tires: it plays level after level through the touch input.
game::AutoPlayer* Player(int levels) {
    auto* p = eng::GameObject::Create("AutoPlayer")->AddComponent<game::AutoPlayer>();
    p->levelsToPlay = levels;
    p->quitWhenDone = false;
    p->print = [](const std::string&) {};
    return p;
}

void BM_StageFrameInPlay(benchmark::State& state) {
    eng::Log::SetEnabled(false);
    auto app = BootGame();
    app->RunUntil(AtTitle, 600);
    Player(1 << 20);
    app->RunUntil([] { return State() == game::GameManager::MAIN; }, 600);
    for (auto _ : state) {
        app->world().Frame(kFrame);
        if (State() != game::GameManager::MAIN) {
            state.PauseTiming();
            app->RunUntil([] { return State() == game::GameManager::MAIN; }, 1200);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StageFrameInPlay)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same with every piece of the stage's dressing on: the last boss level
// (turntables, dancing figures, foam, a parade on the belt, the spotlights of
// the boss backdrop, the ducks under the belt), played again and again.
void BM_StageFrameAllDressing(benchmark::State& state) {
    eng::Log::SetEnabled(false);
    game::StateBaseClass::mPauseFlg = game::StateBaseClass::NONE;
    eng::AppOptions o;
    o.quiet = true;
    o.inMemoryStore = true;
    auto app = std::make_unique<eng::Application>(o);
    // The saved level may go back only in a debug run.
    game::DebugManager::SetDebug(true);
    game::GameSaveData::SetHighLevel(kDressedLevel, false);
    content::RegisterGameContent();
    app->Boot(content::kBootScene);
    app->RunUntil(AtTitle, 600);
    Player(1 << 20);
    auto again = [&] {
        app->RunUntil([] { return State() == game::GameManager::RESULT; }, 60 * 60);
        game::GameSaveData::SetHighLevel(kDressedLevel, false);
        app->RunUntil([] { return State() == game::GameManager::MAIN; }, 1200);
    };
    app->RunUntil([] { return State() == game::GameManager::MAIN; }, 600);
    for (auto _ : state) {
        app->world().Frame(kFrame);
        if (State() != game::GameManager::MAIN) {
            state.PauseTiming();
            again();
            state.ResumeTiming();
        }
    }
    game::DebugManager::SetDebug(false);
}
BENCHMARK(BM_StageFrameAllDressing)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WholeLevelHeadless(benchmark::State& state) {
    eng::Log::SetEnabled(false);
    auto app = BootGame();
    app->RunUntil(AtTitle, 600);
    Player(1 << 20);
    int64_t frames = 0;
    for (auto _ : state) {
        // From the level's first frame of play to its result.
        state.PauseTiming();
        app->RunUntil([] { return State() == game::GameManager::MAIN; }, 1200);
        state.ResumeTiming();
        const int64_t before = app->FramesRun();
        app->RunUntil([] { return State() == game::GameManager::RESULT; }, 60 * 60);
        frames += app->FramesRun() - before;
    }
    state.counters["frames_per_level"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeLevelHeadless)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartUpToTitleHeadless(benchmark::State& state) {
    eng::Log::SetEnabled(false);
    for (auto _ : state) {
        auto app = BootGame();
        app->RunUntil(AtTitle, 600);
        benchmark::DoNotOptimize(app->FramesRun());
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToTitleHeadless)->Unit(benchmark::kMillisecond)->Iterations(10);

// The game binary itself: 25 levels, its peak resident memory as the child
// reports it (the kernel's high-water mark of the child's own address space,
// printed by --timings). Counting a child's rusage would include the pages it
// inherited from this big process when it was forked.
void BM_AutoplayPeakMemory(benchmark::State& state) {
    const std::filesystem::path binary = std::filesystem::path(CRUSHLINE_CONTENT_DIR).parent_path() / "build" / "crushline";
    if (!std::filesystem::exists(binary)) {
        state.SkipWithError("build/crushline is not built");
        return;
    }
    double peakMb = 0;
    for (auto _ : state) {
        const std::string cmd = binary.string() + " --headless --autoplay 25 --seed 1 --timings 2>/dev/null";
        FILE* out = popen(cmd.c_str(), "r");
        if (!out) {
            state.SkipWithError("cannot start the game");
            return;
        }
        char line[512];
        while (std::fgets(line, sizeof line, out)) {
            double now = 0, peak = 0;
            if (std::sscanf(line, "timings: resident memory %lf MB now, peak %lf MB", &now, &peak) == 2) peakMb = peak;
        }
        if (pclose(out) != 0) state.SkipWithError("the autoplay run failed");
    }
    state.counters["peak_rss_MB"] = peakMb;
}
BENCHMARK(BM_AutoplayPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
