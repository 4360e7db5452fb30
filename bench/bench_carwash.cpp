// The car-wash shop's costs: one frame of the shop at full load (three lanes,
// every car of the day on the lanes, ten customers about, the four employees
// and the player at work),
// game logic and physics without rendering; and a whole shop day played
// headless by the autoplay's shop player, from the shop's opening to home.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "game/carwash/CarWashManager.h"
#include "game/carwash/MetaCustomerManager.h"
#include "game/debug/AutoPlayer.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/save/MetaGameSaveData.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A shop whose tour is done, at these levels.
std::unique_ptr<eng::Application> BootShop(int numberOfCarsLevel, int employmentLevel) {
    eng::Log::SetEnabled(false);
    auto app = bench::BootGame();
    app->RunUntil(bench::AtTitle, 600);
    eng::Prefs::SetInt("IS_PLAY_META_TUTORIAL", 1);
    eng::Prefs::SetInt("UPGRADE_NUMBER_OF_CARS_LEVEL", numberOfCarsLevel);
    eng::Prefs::SetInt("UPGRADE_EMPLOYMENT_LEVEL", employmentLevel);
    return app;
}

// A new day and the shop opened again, as the title's car control does.
void OpenForANewDay() {
    game::MetaGameSaveData::ResetNumberOfRemainingCustomers();
    game::GameManager::Instance()->SetState(game::GameManager::METAGAME);
    game::CommonUIManager::Instance()->ShowHomeButton(true);
}

game::AutoPlayer* Player() {
    auto* p = eng::GameObject::Create("AutoPlayer")->AddComponent<game::AutoPlayer>();
    p->levelsToPlay = 1 << 20;
    p->quitWhenDone = false;
    p->print = [](const std::string&) {};
    return p;
}

bool InShop() { return game::GameManager::Instance()->CurrentState() == game::GameManager::METAGAME; }

// Every car of the day on the lanes, and five more customers strolling about.
void FillTheShop(eng::Application& app) {
    app.RunUntil([] { return game::CarWashManager::Instance()->createCarNum == 0; }, 60 * 60);
    auto* customers = game::MetaCustomerManager::Instance();
    for (int i = 0; i < 5; ++i) customers->CreateCustomer(false);
    app.RunFrames(60 * 7);
}

void BM_ShopFrameFullLoad(benchmark::State& state) {
    auto app = BootShop(8, 4);
    Player();
    OpenForANewDay();
    FillTheShop(*app);
    int customers = 0, cars = 0;
    for (auto _ : state) {
        app->world().Frame(kFrame);
        if (!InShop() || game::MetaGameSaveData::GetNumberOfRemainingCustomers() == 0) {
            state.PauseTiming();
            app->RunUntil([] { return !InShop(); }, 60 * 10);
            OpenForANewDay();
            FillTheShop(*app);
            state.ResumeTiming();
        }
        customers = game::MetaCustomerManager::Instance()->CustomerCount();
        cars = static_cast<int>(game::CarWashManager::Instance()->carList.size());
    }
    state.counters["customers"] = customers;
    state.counters["cars"] = cars;
}
BENCHMARK(BM_ShopFrameFullLoad)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_WholeShopDayHeadless(benchmark::State& state) {
    auto app = BootShop(0, 0);
    Player();
    int64_t frames = 0;
    for (auto _ : state) {
        OpenForANewDay();
        const int64_t before = app->FramesRun();
        app->RunUntil([] { return !InShop(); }, 60 * 60 * 10);
        frames += app->FramesRun() - before;
    }
    state.counters["simulated_s"] =
        benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeShopDayHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
