/*
 * Owns one run of the game: its settings store, its world and, when asked for, a window, a
 * recorder or a replayer. The constructor sets up the store and the services, Boot loads the first
 * scene, and Run drives frames with or without a window until a limit or a quit. Both ways go
 * through StepFrame, so recording, replaying and screen captures work the same in each. Quitting
 * only raises a flag that the loops test between frames. Shutdown ends the recording or replay and
 * saves the settings while the world still exists.
 */
#include "engine/app/Application.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "engine/app/FrameClock.h"
#include "engine/app/Recording.h"
#include "engine/app/RunRecorder.h"
#include "engine/app/RunReplayer.h"
#include "engine/app/Settings.h"
#include "engine/app/ScreenCapture.h"
#include "engine/app/Timings.h"
#include "engine/app/WindowBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/time/WallClock.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/DebugDraw.h"

namespace eng {

namespace {
// The application made last. Each one remembers its predecessor in previous_ and puts it back when
// destroyed, so they may nest if they end in reverse order.
Application* gApp = nullptr;
// These two belong to the process, not to one Application: they can be set before a window exists,
// and the windowed loop reads them on each pass.
int gTargetFrameRate = 60;
int gVSyncCount = 1;

// Processor time, not elapsed time: waiting adds nothing to it.
double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// A windowed recording keeps its real frame times to the microsecond: short to
// write, and exactly the same float when read back.
float WholeMicroseconds(float seconds) {
    // Rounds to the nearest whole microsecond: 0.01666667 s is 16666.67 us, becomes 16667 and
    // comes back as 0.016667 s.
    const double us = std::floor(static_cast<double>(seconds) * 1e6 + 0.5);
    return static_cast<float>(us) / 1e6f;
}

void PutEntry(SettingsStore& store, const PrefEntry& e) {
    switch (e.kind) {
        case PrefEntry::Kind::Int: store.SetInt(e.key, e.intValue); break;
        case PrefEntry::Kind::Float: store.SetFloat(e.key, e.floatValue); break;
        case PrefEntry::Kind::String: store.SetString(e.key, e.stringValue); break;
    }
}
}  // namespace

Application::Application(AppOptions options) : options_(std::move(options)), previous_(gApp) {
    gApp = this;
#if defined(__GLIBC__)
    // Big blocks (decoded pictures, sounds) go straight back to the system when
    // freed; glibc would otherwise raise this bar after the first such free and
    // keep the next ones in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    if (options_.timings) Timings::Enable(true);
    // The recorded seed and debug flag replace the given options here, before Random::Seed and the
    // development keys use them below; later, the replay would start from other random numbers.
    if (options_.replay) {
        const RecordingHeader& h = options_.replay->header;
        options_.seed = h.seed;
        options_.debug = h.debug;
        replayer_ = std::make_unique<RunReplayer>(options_.replay);
    }
    Random::Seed(options_.seed);
    if (options_.inMemoryStore) {
        store_ = SettingsStore::InMemory();
    } else {
        if (options_.dataDir.empty()) options_.dataDir = DefaultDataDir();
        // Warnings, errors and alerts are kept beside the saves from the start.
        std::error_code ec;
        // With an error code the call does not throw. If the folder can't be made, the run goes on
        // without a log file and the store is still opened.
        std::filesystem::create_directories(options_.dataDir, ec);
        if (!ec) {
            Log::OpenFile(options_.dataDir / "crushline.log");
            ownsLogFile_ = true;
        }
        store_ = SettingsStore::Open(options_.dataDir);
    }
    if (replayer_) {
        // The recorded player's store, in place of whatever the folder held.
        store_->DeleteAll();
        for (const PrefEntry& e : options_.replay->header.store) PutEntry(*store_, e);
    }
    // The store becomes the current one before the world and its services are built, so
    // preferences read from there on come from this run.
    Prefs::SetCurrent(store_.get());
    Timings::Mark("settings store opened");
    world_ = std::make_unique<World>();
    InstallEngineServices(*world_);
    Input::SetDevelopmentKeysEnabled(options_.debug);
    // A replay is never recorded again: with both asked for, the recording path is ignored.
    if (!options_.recordPath.empty() && !replayer_) {
        recorder_ = RunRecorder::Create(options_.recordPath, &recordError_);
    }
    Timings::Mark("engine services");
}

Application::~Application() {
    // The order matters. Shutdown needs the recorder, the world and the store; the world goes
    // before the window because its render system draws through window_; the store goes after the
    // world, so objects being destroyed still have their preferences.
    Shutdown();
    recorder_.reset();
    replayer_.reset();
    world_.reset();
    if (window_) {
        Device::CloseHaptics();
        DebugDraw::SetEnabled(false);
    }
    window_.reset();
    // Cleared only if it is still this store, so that another application's store stays current.
    if (Prefs::Current() == store_.get()) Prefs::SetCurrent(nullptr);
    store_.reset();
    if (ownsLogFile_) Log::OpenFile({});
    if (gApp == this) gApp = previous_;
}

Application* Application::Current() { return gApp; }

void Application::Quit() {
    // The frame in progress runs to its end; the loops see the flag before they start another.
    if (gApp) gApp->quit_ = true;
}

std::filesystem::path Application::DefaultDataDir() {
    // SDL allocates the string, so it is copied into a path and released with SDL_free. On failure
    // the saves go to a folder under the working directory.
    if (char* p = SDL_GetPrefPath("Crushline", "crushline")) {
        std::filesystem::path path(p);
        SDL_free(p);
        return path;
    }
    return std::filesystem::current_path() / "crushline-data";
}

bool Application::Boot(const std::string& firstScene) {
    // The recording starts from the store as the scene finds it: the scene's own
    // first writes are part of the run.
    if (recorder_ && !recorder_->begun()) {
        RecordingHeader h;
        h.version = options_.version;
        h.seed = options_.seed;
        h.debug = options_.debug;
        h.scene = firstScene;
        h.screenWidth = Screen::Width();
        h.screenHeight = Screen::Height();
        h.clock = WallClock::SystemNow();
        h.utcOffset = WallClock::SystemUtcOffset();
        h.vibration = Device::SupportsVibration();
        h.settings = Settings::All();
        h.store = store_->Entries();
        recorder_->Begin(*world_, h);
    }
    if (replayer_) {
        const RecordingHeader& h = options_.replay->header;
        // The recorded screen and vibration support are in place before the scene loads, as it may
        // lay itself out by them while it is built.
        Screen::SetSize(h.screenWidth, h.screenHeight);
        Device::SetSupportsVibration(h.vibration);
        replayer_->Begin(*world_);
    }
    const bool ok = world_->LoadSceneNow(firstScene);
    Timings::Mark("first scene built");
    return ok;
}

// The frame time covers the whole of World::Frame, rendering included, so renderMs is a part of
// frameMs and not to be added to it. Without a window the drawing figures keep their defaults, as
// do those of a missing service.
EngineStats Application::Stats() const {
    EngineStats s;
    s.frameMs = lastFrameMs_;
    if (window_) {
        s.renderMs = lastRenderMs_;
        s.drawCalls = window_->renderer().stats().drawCalls;
        s.triangles = window_->renderer().stats().triangles;
    }
    s.objects = ObjectDB::LiveCount();
    s.behaviours = world_->BehaviourCount();
    if (const auto* physics = world_->GetService<PhysicsWorld>()) {
        s.colliders = physics->ColliderCount();
        s.bodies = physics->BodyCount();
        s.contacts = physics->TouchingPairCount();
    }
    if (const auto* tweens = world_->GetService<TweenService>()) s.tweens = tweens->RunningCount();
    s.tasks = world_->RunningTaskCount();
    return s;
}

const ReplayResult* Application::replayResult() const { return replayer_ ? &replayer_->result() : nullptr; }

// One frame, whoever drives it. In a replay the recording supplies the time step, the events and
// the screen size in place of the caller's. The counter rises only when the world has really run,
// which is how HeadlessFrame and RunWindowed tell that a replay had nothing left.
void Application::StepFrame(float dt) {
    if (replayer_) {
        std::vector<AppEvent> app;
        int w = 0, h = 0;
        if (!replayer_->BeforeFrame(&dt, &app, &w, &h)) {
            quit_ = true;
            return;
        }
        if (w > 0 && h > 0) Screen::SetSize(w, h);
        // Applied directly, because HandleWindowEvent drops everything but Quit during a replay.
        for (const AppEvent e : app) {
            switch (e) {
                case AppEvent::Paused: ApplyAppEvent(WindowEvent::Paused); break;
                case AppEvent::Resumed: ApplyAppEvent(WindowEvent::Resumed); break;
                case AppEvent::FocusLost: ApplyAppEvent(WindowEvent::FocusLost); break;
                case AppEvent::FocusGained: ApplyAppEvent(WindowEvent::FocusGained); break;
            }
        }
    } else if (recorder_) {
        recorder_->BeforeFrame();
    }
    const auto t0 = std::chrono::steady_clock::now();
    world_->Frame(dt);
    lastFrameMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    framesRun_++;
    // Served after the world has rendered and before the windowed loop presents, so the capture
    // holds this very frame.
    ServeCaptureRequest();
    if (recorder_) recorder_->AfterFrame(dt, *world_, *store_);
    // A false answer ends the run after this frame, which has already been counted.
    if (replayer_ && !replayer_->AfterFrame(*world_, *store_)) quit_ = true;
}

void Application::RunFrame(float dt) {
    if (!quit_) StepFrame(dt);
}

void Application::RunFrames(int64_t n) {
    for (int64_t i = 0; i < n && !quit_; ++i) HeadlessFrame();
}

void Application::HeadlessFrame() {
    // Headless frames take the fixed step of the options, not real time. The measuring below is
    // skipped unless timings were asked for.
    if (!options_.timings) {
        StepFrame(options_.frameTime);
        return;
    }
    const auto t0 = std::chrono::steady_clock::now();
    const int64_t before = framesRun_;
    StepFrame(options_.frameTime);
    if (framesRun_ == before) return;  // the replay is over
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // Read before CheckInteractive, so the frame that makes the game interactive still counts with
    // those before it.
    const bool wasInteractive = Timings::IsInteractive();
    if (!wasInteractive) Timings::Mark("frame " + std::to_string(framesRun_));
    Timings::CheckInteractive();
    Timings::AddFrame({ms, 0, 0, wasInteractive});
}

void Application::PrintTimings() {
    if (options_.timings) std::fputs(Timings::Report().c_str(), stdout);
}

// The condition is tested before each frame and once more at the end: with maxFrames 3 it is asked
// up to four times, and if it holds at once no frame runs. A quit stops the frames, but the last
// test still decides the answer.
bool Application::RunUntil(const std::function<bool()>& done, int64_t maxFrames) {
    for (int64_t i = 0; i < maxFrames && !quit_; ++i) {
        if (done()) return true;
        HeadlessFrame();
    }
    return done();
}

void Application::SetTargetFrameRate(int fps) { gTargetFrameRate = fps; }
int Application::TargetFrameRate() { return gTargetFrameRate; }
// Only stores the count, with negative values taken as 0; the windowed loop passes it to the
// window when it differs from the one applied.
void Application::SetVSyncCount(int count) { gVSyncCount = std::max(count, 0); }
int Application::VSyncCount() { return gVSyncCount; }

bool Application::OpenWindow(std::string* error) {
    // A second call keeps the open window, so the render system is added only once.
    if (window_) return true;
    const bool shot = !options_.screenshotPath.empty();
    if (shot) {
        // A screenshot needs no screen: without a display it renders offscreen.
        WindowBackend::UseOffscreenDriverIfNoDisplay();
    } else if (!WindowBackend::HasDisplay()) {
        if (error) *error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
    WindowOptions wo;
    wo.width = options_.windowWidth;
    wo.height = options_.windowHeight;
    wo.fullscreen = options_.fullscreen && !shot;
    wo.hidden = shot;
    std::string why;
    window_ = WindowBackend::Open(wo, &why);
    if (!window_) {
        if (error) *error = why;
        return false;
    }
    // SDL may open a window on a driver that shows nothing. That serves a screenshot, but a player
    // would see no game, so here it counts as a failure.
    if (!shot && window_->isOffscreen()) {
        if (error) *error = "SDL found no display to show a window on (video driver '" + window_->videoDriver() + "')";
        window_.reset();
        return false;
    }
    Timings::Mark("window, GL context and renderer");
    Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
    if (!shot) {
        // A played window reaches the real device: rumble, the browser.
        Device::OpenHaptics();
        Device::SetSystemServicesEnabled(true);
    }
    // Drawing is a system of the world's Render phase, so it happens inside World::Frame. The
    // function reaches the window through `this`, so the world must not run a frame once window_
    // is gone.
    renderSystem_ = world_->AddSystem(FramePhase::Render, [this] {
        const auto t0 = std::chrono::steady_clock::now();
        window_->renderer().Render();
        lastRenderMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // The debug drawing goes over the frame and counts in none of its figures.
        const DebugDraw* debug = DebugDraw::Current();
        if (const Mesh* m = debug ? debug->mesh() : nullptr) window_->renderer().DrawScreenMesh(*m, *debug->material());
    });
    DebugDraw::SetEnabled(true);
    return true;
}

void Application::HandleWindowEvent(WindowEvent e) {
    if (replayer_) {
        // A replay plays the recorded window's events; this window only closes.
        if (e == WindowEvent::Quit) quit_ = true;
        return;
    }
    // Only events that change the state are noted, by the same tests ApplyAppEvent makes. A
    // FocusLost after Paused is left out, since pausing has already taken the focus, and replaying
    // Paused takes it again.
    if (recorder_) {
        switch (e) {
            case WindowEvent::Paused: if (!paused_) recorder_->NoteAppEvent(AppEvent::Paused); break;
            case WindowEvent::Resumed: if (paused_) recorder_->NoteAppEvent(AppEvent::Resumed); break;
            case WindowEvent::FocusLost: if (focused_) recorder_->NoteAppEvent(AppEvent::FocusLost); break;
            case WindowEvent::FocusGained: if (!focused_) recorder_->NoteAppEvent(AppEvent::FocusGained); break;
            default: break;
        }
    }
    ApplyAppEvent(e);
}

void Application::ApplyAppEvent(WindowEvent e) {
    // Sends a focus change only when it is one, so repeated events reach the game once.
    auto focus = [&](bool f) {
        if (focused_ == f) return;
        focused_ = f;
        world_->SendApplicationFocus(f);
    };
    switch (e) {
        case WindowEvent::Quit:
            quit_ = true;
            break;
        case WindowEvent::Paused:
            if (paused_) break;
            paused_ = true;
            // Going away takes the focus first and then pauses; coming back undoes it in reverse,
            // unpausing before the focus returns. The flags change before the game is told.
            focus(false);
            world_->SendApplicationPause(true);
            break;
        case WindowEvent::Resumed:
            if (!paused_) break;
            paused_ = false;
            world_->SendApplicationPause(false);
            focus(true);
            break;
        case WindowEvent::FocusLost:
            focus(false);
            break;
        case WindowEvent::FocusGained:
            focus(true);
            break;
        case WindowEvent::Resized:
            break;  // the drawable size is read every frame
    }
}

bool Application::WriteScreenshot() {
    int w = 0, h = 0;
    // Pixels are four bytes each with alpha last, hence the loop from index 3 in steps of 4.
    std::vector<uint8_t> px = window_->ReadPixels(w, h);
    if (px.empty()) {
        std::fprintf(stderr, "crushline: could not read the frame back for the screenshot\n");
        return false;
    }
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // a screenshot is opaque
    if (!WritePng(options_.screenshotPath, w, h, px.data())) {
        std::fprintf(stderr, "crushline: could not write the screenshot to '%s'\n",
                     options_.screenshotPath.string().c_str());
        return false;
    }
    if (!options_.quiet)
        std::printf("screenshot: %s (%d x %d, after %lld frames)\n", options_.screenshotPath.string().c_str(), w, h,
                    static_cast<long long>(framesRun_));
    return true;
}

void Application::ServeCaptureRequest() {
    const std::optional<ScreenCapture::Request> r = ScreenCapture::TakeRequest();
    if (!r) return;
    if (!window_) {
        Log::Warning("screen capture: no window, nothing to capture");
        return;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> px = window_->ReadPixels(w, h);
    if (px.empty()) {
        Log::Error("screen capture: the frame could not be read back");
        return;
    }
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    const int k = r->superSize;
    // Enlarges by repeating pixels, without drawing again: each one becomes a k by k block. For a
    // 2 x 1 picture and k = 2 the result is 4 x 2, and its pixel (3, 1) copies source pixel (3 /
    // 2, 1 / 2) = (1, 0).
    if (k > 1) {
        std::vector<uint8_t> big(px.size() * k * k);
        for (int y = 0; y < h * k; ++y)
            for (int x = 0; x < w * k; ++x)
                std::memcpy(&big[(static_cast<size_t>(y) * w * k + x) * 4], &px[(static_cast<size_t>(y / k) * w + x / k) * 4], 4);
        px.swap(big);
        w *= k;
        h *= k;
    }
    const std::filesystem::path path = options_.dataDir / r->fileName;
    if (!WritePng(path, w, h, px.data())) Log::Error("screen capture: could not write '" + path.string() + "'");
}

int Application::RunWindowed() {
    std::string why;
    if (!OpenWindow(&why)) {
        std::fprintf(stderr, "crushline: %s\n", why.c_str());
        Shutdown();
        return 1;
    }
    using Clock = FrameClock::Clock;
    const bool shot = !options_.screenshotPath.empty();
    // A screenshot needs at least one frame, so its limit is never below 1. Otherwise a negative
    // limit runs until the game quits, and 0 runs no frame.
    const int64_t limit = shot ? std::max<int64_t>(options_.screenshotFrames, 1) : options_.frames;
    int code = 0;
    FrameClock clock(Clock::now());
    while (!quit_ && (limit < 0 || framesRun_ < limit)) {
        // Remembered before the events are handled, so that a return from pause shows as a change
        // on this pass and the clock is resumed once.
        const bool wasPaused = paused_;
        // While away, wait for events instead of spinning.
        for (const WindowEvent e : window_->PumpEvents(paused_ ? 100 : 0)) HandleWindowEvent(e);
        if (quit_) break;
        if (paused_) continue;
        if (wasPaused) clock.Resume(Clock::now());  // no game time passes while away

        if (appliedVSync_ != gVSyncCount && !shot) {
            window_->SetVSyncCount(gVSyncCount);
            appliedVSync_ = gVSyncCount;
        }
        const int dw = window_->drawableWidth(), dh = window_->drawableHeight();
        // A replay keeps the recorded screen, whatever this window measures.
        if (!replayer_ && dw > 0 && dh > 0 && (dw != Screen::Width() || dh != Screen::Height())) {
            Screen::SetSize(dw, dh);
            if (recorder_) recorder_->NoteScreen(dw, dh);
        }

        const auto frameStart = Clock::now();
        float real = clock.Tick(frameStart);
        // Rounded before the step, so the run being recorded plays with exactly the value that is
        // written down.
        if (recorder_) real = WholeMicroseconds(real);
        // Cleared so that a frame that draws nothing isn't charged with the previous one's render
        // time.
        lastRenderMs_ = 0;
        const int64_t before = framesRun_;
        StepFrame(shot ? options_.frameTime : real);  // renders in its last phase
        if (framesRun_ == before) break;  // the replay is over
        // Taken before Present, so waiting for the display doesn't count as frame time. The render
        // part is subtracted below to leave the game's own share.
        const double frameMs = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
        if (shot && framesRun_ == limit) {
            code = WriteScreenshot() ? 0 : 1;
            break;
        }
        window_->Present();
        const bool wasInteractive = Timings::IsInteractive();
        if (!wasInteractive) Timings::Mark("frame " + std::to_string(framesRun_) + " shown");
        Timings::CheckInteractive();
        Timings::AddFrame({frameMs - lastRenderMs_, lastRenderMs_, window_->renderer().stats().drawCalls,
                           wasInteractive});

        if (!shot) {
            // Sleep to the next frame's start; the system timer is good to a
            // few tens of microseconds, so nothing is left to spin.
            const auto at = clock.NextFrameAt(Clock::now(), gTargetFrameRate);
            if (at > Clock::now()) std::this_thread::sleep_until(at);
        }
    }
    // A game that quits before the last frame still leaves its screenshot.
    if (shot && framesRun_ < limit) code = framesRun_ > 0 && WriteScreenshot() ? 0 : 1;
    Shutdown();
    PrintTimings();
    return code;
}

int Application::Run() {
    if (!options_.headless) return RunWindowed();
    // Start values for the closing report, which gives differences: what was spent before Run is
    // left out.
    const double cpu0 = CpuSeconds();
    const double simulated0 = world_->time().unscaledTime;
    if (options_.frames < 0) {
        while (!quit_) HeadlessFrame();
    } else {
        RunFrames(options_.frames);
    }
    Shutdown();
    PrintTimings();
    if (!options_.quiet)
        std::printf("headless run: %lld frames, %.2f simulated seconds, %.3f CPU seconds\n",
                    static_cast<long long>(framesRun_), world_->time().unscaledTime - simulated0,
                    CpuSeconds() - cpu0);
    return 0;
}

void Application::Shutdown() {
    // Run and the destructor both come here, so only the first call does the work.
    if (shutDown_) return;
    shutDown_ = true;
    if (recorder_ && !recorder_->End(*world_, *store_))
        std::fprintf(stderr, "crushline: --record: the recording could not be written in full to '%s'\n",
                     recorder_->path().string().c_str());
    // Finished before the settings are saved, while the store and the world are as the last frame
    // left them.
    if (replayer_) replayer_->Finish(*world_, *store_);
    if (store_ && !store_->Save()) Log::Alert("crushline: the settings could not be saved");
}

}  // namespace eng
