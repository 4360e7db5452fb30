#include "engine/app/Application.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"

namespace eng {

namespace {
Application* gApp = nullptr;

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }
}  // namespace

Application::Application(AppOptions options) : options_(std::move(options)), previous_(gApp) {
    gApp = this;
    Random::Seed(options_.seed);
    if (options_.inMemoryStore) {
        store_ = SettingsStore::InMemory();
    } else {
        if (options_.dataDir.empty()) options_.dataDir = DefaultDataDir();
        store_ = SettingsStore::Open(options_.dataDir);
    }
    Prefs::SetCurrent(store_.get());
    world_ = std::make_unique<World>();
    InstallEngineServices(*world_);
    Input::SetDevelopmentKeysEnabled(options_.debug);
}

Application::~Application() {
    Shutdown();
    world_.reset();
    if (Prefs::Current() == store_.get()) Prefs::SetCurrent(nullptr);
    store_.reset();
    if (gApp == this) gApp = previous_;
}

Application* Application::Current() { return gApp; }

void Application::Quit() {
    if (gApp) gApp->quit_ = true;
}

std::filesystem::path Application::DefaultDataDir() {
    if (char* p = SDL_GetPrefPath("Crushline", "crushline")) {
        std::filesystem::path path(p);
        SDL_free(p);
        return path;
    }
    return std::filesystem::current_path() / "crushline-data";
}

bool Application::Boot(const std::string& firstScene) { return world_->LoadSceneNow(firstScene); }

void Application::RunFrames(int64_t n) {
    for (int64_t i = 0; i < n && !quit_; ++i) {
        world_->Frame(options_.frameTime);
        framesRun_++;
    }
}

bool Application::RunUntil(const std::function<bool()>& done, int64_t maxFrames) {
    for (int64_t i = 0; i < maxFrames && !quit_; ++i) {
        if (done()) return true;
        world_->Frame(options_.frameTime);
        framesRun_++;
    }
    return done();
}

int Application::Run() {
    const double cpu0 = CpuSeconds();
    const double simulated0 = world_->time().unscaledTime;
    if (options_.frames < 0) {
        while (!quit_) {
            world_->Frame(options_.frameTime);
            framesRun_++;
        }
    } else {
        RunFrames(options_.frames);
    }
    Shutdown();
    if (!options_.quiet)
        std::printf("headless run: %lld frames, %.2f simulated seconds, %.3f CPU seconds\n",
                    static_cast<long long>(framesRun_), world_->time().unscaledTime - simulated0,
                    CpuSeconds() - cpu0);
    return 0;
}

void Application::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (store_ && !store_->Save()) std::fprintf(stderr, "crushline: the settings could not be saved\n");
}

}  // namespace eng
