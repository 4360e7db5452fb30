// What recording and replay cost: the recorder's work per frame of a level in
// play (a line per frame, a check of the state every 60th), a frame of play with
// and without recording, and whole runs of the game binary: 25 levels of
// autoplay, the same recorded, and the replay of that recording.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "engine/app/Application.h"
#include "engine/app/RunRecorder.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/time/WallClock.h"
#include "game/core/StateBaseClass.h"
#include "game/debug/AutoPlayer.h"
#include "game/flow/GameManager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

std::filesystem::path TempFile(const char* name) { return std::filesystem::temp_directory_path() / name; }

bool InPlay() {
    auto* gm = game::GameManager::Instance();
    return gm && gm->CurrentState() == game::GameManager::MAIN;
}

// The game booted and a level in play, played on by an autoplayer.
std::unique_ptr<eng::Application> LevelInPlay(const std::filesystem::path& record) {
    eng::Log::SetEnabled(false);
    game::StateBaseClass::mPauseFlg = game::StateBaseClass::NONE;
    eng::AppOptions o;
    o.quiet = true;
    o.inMemoryStore = true;
    o.recordPath = record;
    auto app = std::make_unique<eng::Application>(o);
    content::RegisterGameContent();
    game::AutoPlayer* p = game::AutoPlayer::CreateAsleep();
    p->levelsToPlay = 1 << 20;
    p->quitWhenDone = false;
    p->print = [](const std::string&) {};
    app->Boot(content::kBootScene);
    p->gameObject()->SetActive(true);
    app->RunUntil(InPlay, 1200);
    return app;
}

// The recorder alone, on the live scene of a level in play.
void BM_RecorderPerFrame(benchmark::State& state) {
    auto app = LevelInPlay({});
    std::string error;
    auto recorder = eng::RunRecorder::Create(TempFile("crushline-bench-recorder.jsonl"), &error);
    if (!recorder) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::RecordingHeader h;
    h.store = app->store().Entries();
    recorder->Begin(app->world(), h);
    for (auto _ : state) {
        recorder->BeforeFrame();
        recorder->AfterFrame(kFrame, app->world(), app->store());
    }
    recorder->End(app->world(), app->store());
    eng::WallClock::Unpin();
}
BENCHMARK(BM_RecorderPerFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A frame of a level in play, not recorded (0) and recorded (1).
void BM_FrameInPlayRecorded(benchmark::State& state) {
    const auto file = TempFile("crushline-bench-frames.jsonl");
    auto app = LevelInPlay(state.range(0) ? file : std::filesystem::path());
    for (auto _ : state) {
        app->RunFrame(kFrame);
        if (!InPlay()) {
            state.PauseTiming();
            app->RunUntil(InPlay, 1200);
            state.ResumeTiming();
        }
    }
    app.reset();
    std::error_code ec;
    std::filesystem::remove(file, ec);
}
BENCHMARK(BM_FrameInPlayRecorded)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

double ChildCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// CPU seconds of one run of the game binary.
double RunGame(const std::string& args, bool* ok) {
    const std::filesystem::path binary = std::filesystem::path(CRUSHLINE_CONTENT_DIR).parent_path() / "build" / "crushline";
    const double before = ChildCpuSeconds();
    const std::string cmd = binary.string() + " " + args + " >/dev/null 2>&1";
    *ok = *ok && std::system(cmd.c_str()) == 0;
    return ChildCpuSeconds() - before;
}

// 25 levels: autoplay alone, autoplay recorded, and the replay of the recording.
void BM_Replay25LevelsVersusAutoplay(benchmark::State& state) {
    const std::filesystem::path binary = std::filesystem::path(CRUSHLINE_CONTENT_DIR).parent_path() / "build" / "crushline";
    if (!std::filesystem::exists(binary)) {
        state.SkipWithError("build/crushline is not built");
        return;
    }
    const auto file = TempFile("crushline-bench-25.jsonl");
    double autoplay = 0, recorded = 0, replay = 0;
    bool ok = true;
    for (auto _ : state) {
        autoplay += RunGame("--headless --autoplay 25 --seed 1", &ok);
        recorded += RunGame("--headless --autoplay 25 --seed 1 --record " + file.string(), &ok);
        replay += RunGame("--headless --replay " + file.string(), &ok);
    }
    if (!ok) state.SkipWithError("a run of the game failed");
    const double n = static_cast<double>(state.iterations());
    state.counters["autoplay_cpu_s"] = autoplay / n;
    state.counters["recorded_cpu_s"] = recorded / n;
    state.counters["replay_cpu_s"] = replay / n;
    std::error_code ec;
    state.counters["recording_kB"] = static_cast<double>(std::filesystem::file_size(file, ec)) / 1024.0;
    std::filesystem::remove(file, ec);
}
BENCHMARK(BM_Replay25LevelsVersusAutoplay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
