// The windowed backend: an SDL window with a GL ES 3 context (desktop GL 3.3
// core where ES is not offered) and the renderer on it. It pumps SDL's event
// queue, hands every event to the engine's listeners (input, audio) and turns
// the window's lifecycle into the few things the frame loop cares about.
//
// A hidden window renders offscreen: screenshots, the GL tests and the render
// benchmark use one, under Xvfb or SDL's "offscreen" video driver (EGL, no X
// server at all).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace eng {

class Renderer;

struct WindowOptions {
    int width = 450;  // window size in screen units (portrait by default)
    int height = 800;
    bool fullscreen = false;  // desktop fullscreen
    bool resizable = true;
    bool hidden = false;  // never shown: offscreen rendering
    std::string title = "Crushline";
};

// What the frame loop hears from a pump of the event queue, in arrival order.
enum class WindowEvent { Quit, Paused, Resumed, FocusLost, FocusGained, Resized };

class WindowBackend {
public:
    // Opens the window and its GL context and builds the renderer. Null, with
    // the reason in `error`, when any of it fails.
    static std::unique_ptr<WindowBackend> Open(const WindowOptions& options, std::string* error = nullptr);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Starts loading the GL driver's libraries (Mesa's driver and its shader
    // compiler: tens of milliseconds) in the background (BackgroundWork, while
    // it is on; else Open loads them), so that the game's start-up work runs
    // meanwhile; Open waits for it before it makes the context. For a game
    // that will open a window; harmless where the driver is not Mesa's.
    static void LoadDriverAhead();
    // True when a real display is there to open a window on: SDL_VIDEODRIVER
    // names a driver, or DISPLAY / WAYLAND_DISPLAY are set.
    static bool HasDisplay();
    // Makes the next Open render without any display (SDL's offscreen driver),
    // unless SDL_VIDEODRIVER already names a driver.
    static void UseOffscreenDriverIfNoDisplay();

    // Pumps SDL's queue (or waits up to `waitMs` for an event when given),
    // dispatches every event to the SDL listeners and answers what matters to
    // the frame loop. Minimising the window or going to the background pauses;
    // restoring it or coming back resumes.
    std::vector<WindowEvent> PumpEvents(int waitMs = 0);
    bool paused() const { return paused_; }

    // Vertical sync: 0 off, 1 every refresh, 2 every second refresh. False when
    // the driver refuses (the previous setting stays).
    bool SetVSyncCount(int count);
    void Present();

    int drawableWidth() const;
    int drawableHeight() const;
    // The back buffer as RGBA8 rows, bottom first (before Present).
    std::vector<uint8_t> ReadPixels(int& width, int& height);

    Renderer& renderer() { return *renderer_; }
    // The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    const std::string& videoDriver() const { return driver_; }
    // True when the driver has no screen to show on (offscreen, dummy).
    bool isOffscreen() const;

private:
    WindowBackend() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    std::unique_ptr<Renderer> renderer_;
    std::string driver_;
    bool paused_ = false;
};

}  // namespace eng
