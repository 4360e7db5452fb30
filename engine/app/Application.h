// The application: owns the world, the settings store and the engine services,
// and runs the frame loop. The headless backend runs a fixed number of frames of
// a fixed length as fast as the CPU allows; tests and --autoplay use it. The
// windowed backend (AppOptions.headless = false) opens a window, runs frames of
// real elapsed time paced to the target frame rate, renders and presents them,
// and pauses the game while the window is minimised or in the background.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/SettingsStore.h"
#include "engine/scene/World.h"

namespace eng {

struct Recording;
struct ReplayResult;
class RunRecorder;
class RunReplayer;

struct AppOptions {
    bool headless = true;
    int64_t frames = -1;  // frames to run; -1 runs until Quit
    uint64_t seed = 1;
    std::filesystem::path dataDir;  // empty: the platform's save folder
    float frameTime = 1.0f / 60.0f;  // seconds per headless frame
    bool debug = false;
    bool quiet = false;  // no summary line (tests)
    bool inMemoryStore = false;  // tests that need no file behind the store
    bool timings = false;  // --timings: start-up phases and frame figures on stdout at the end

    // Windowed backend
    int windowWidth = 450;  // portrait by default
    int windowHeight = 800;
    bool fullscreen = false;
    // When set, renders `screenshotFrames` frames of `frameTime` each into a
    // hidden window, writes this PNG and ends (exit code 0 when written).
    std::filesystem::path screenshotPath;
    int64_t screenshotFrames = 30;

    // Recording and replay (Recording.h). The version goes into every recording.
    std::string version;
    // When set, the run is recorded into this file from Boot on.
    std::filesystem::path recordPath;
    // When set, the run replays this recording: its seed, debug flag, starting
    // store, screen and calendar clock replace the options' own, and its frames
    // and input replace the platform's. The recorded settings are the caller's to
    // apply (UseRecordedSettings), before it loads data that reads them.
    std::shared_ptr<const Recording> replay;
};

class WindowBackend;
enum class WindowEvent;

// What the debug overlay shows of the engine, as of the last frame.
struct EngineStats {
    double frameMs = 0;   // the frame's work (update and drawing), without the wait for the next one
    double renderMs = 0;  // of which drawing on the CPU; 0 without a window
    int drawCalls = 0;    // of the last drawn frame
    int triangles = 0;
    size_t objects = 0;  // scene objects and components alive
    size_t behaviours = 0;
    size_t colliders = 0;
    size_t bodies = 0;
    size_t contacts = 0;  // touching pairs
    int tweens = 0;
    size_t tasks = 0;
};

class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();
    // Ends the loop at the end of this frame; the store is saved on the way out.
    static void Quit();

    // Loads the first scene (immediately, before any frame).
    bool Boot(const std::string& firstScene);
    // Runs frames until the frame budget is spent or Quit is called. Answers the
    // process exit code.
    int Run();
    // Runs exactly n frames of the configured length (tests).
    void RunFrames(int64_t n);
    // Runs one frame of `dt` seconds of real time (tests of uneven frame times).
    void RunFrame(float dt);
    // Runs frames until `done` answers true or `maxFrames` have passed; true if done.
    bool RunUntil(const std::function<bool()>& done, int64_t maxFrames);
    // Ends a recording and saves the store (what a clean exit does).
    void Shutdown();

    // A run that is being recorded: false when the file could not be opened or
    // written (`RecordError()` says why).
    bool IsRecording() const { return recorder_ != nullptr; }
    const std::string& RecordError() const { return recordError_; }
    EngineStats Stats() const;

    // The replay's verdict so far (Status::Running until the run stops).
    const ReplayResult* replayResult() const;

    // Opens the window of the windowed backend (Run does it when it is not open
    // yet). Open it before Boot so the scene sees the real screen size. False,
    // with the reason in `error`, when there is no display or no GL context.
    bool OpenWindow(std::string* error = nullptr);
    WindowBackend* window() const { return window_.get(); }

    // What the windowed loop does with a window event: Paused sends focus lost
    // and OnApplicationPause(true) to the behaviours and stops game time until
    // Resumed sends OnApplicationPause(false) and focus back; Quit ends the loop.
    void HandleWindowEvent(WindowEvent event);
    bool paused() const { return paused_; }

    // Frame pacing of the windowed backend, set by the game at any time. A target
    // of 0 or less runs as fast as vertical sync lets it. Vertical sync: 0 off,
    // 1 every refresh, 2 every second refresh. Headless runs ignore both.
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
    static void SetVSyncCount(int count);
    static int VSyncCount();

    World& world() { return *world_; }
    SettingsStore& store() { return *store_; }
    const AppOptions& options() const { return options_; }
    int64_t FramesRun() const { return framesRun_; }
    bool QuitRequested() const { return quit_; }

    // The save folder used when --data-dir is not given.
    static std::filesystem::path DefaultDataDir();

private:
    int RunWindowed();
    void HeadlessFrame();
    bool WriteScreenshot();
    // One frame through the recorder or the replayer.
    void StepFrame(float dt);
    void ApplyAppEvent(WindowEvent event);
    void PrintTimings();
    // Writes or drops a capture the game asked for during the last frame.
    void ServeCaptureRequest();

    AppOptions options_;
    std::unique_ptr<WindowBackend> window_;
    int renderSystem_ = 0;
    double lastRenderMs_ = 0;
    int appliedVSync_ = -1;
    bool focused_ = true;
    bool paused_ = false;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<World> world_;
    int64_t framesRun_ = 0;
    bool quit_ = false;
    bool shutDown_ = false;
    bool ownsLogFile_ = false;
    Application* previous_ = nullptr;
    std::unique_ptr<RunRecorder> recorder_;
    std::unique_ptr<RunReplayer> replayer_;
    std::string recordError_;
    double lastFrameMs_ = 0;
};

// Installs the engine services (tweens, ...) into a world. The application does
// it for its own world; tests that build a bare world call it themselves.
void InstallEngineServices(World& world);

}  // namespace eng
