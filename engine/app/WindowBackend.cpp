#include "engine/app/WindowBackend.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/internal/app/SdlEvents.h"
#include "engine/app/Timings.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

// Mesa keeps some start-up allocations for the life of the process (driver
// names, the shader compiler's tables). They are not ours to free; the
// sanitizer build's leak check is told so here, in the file that loads the
// driver (which stays loaded, so the checker can name it).
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libLLVM\n"
           "leak:libglapi.so\n";
}
// At exit the leak check walks the dynamic thread-local storage of every
// loaded library; now and then the driver's (loaded with dlopen) holds an
// entry it cannot read, and the check itself crashes. It keeps scanning the
// static thread-local storage; only the driver's dynamic part is skipped.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace eng {

namespace {

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// The GL driver loaded ahead (LoadDriverAhead): the first job of the
// background worker, so that no thread is started while it loads (a new
// thread's set-up waits for a library being loaded). Finished before the first
// context.
std::shared_ptr<BackgroundWork>& DriverLoad() {
    static std::shared_ptr<BackgroundWork> job;
    return job;
}

// Mesa's driver file, where Mesa looks for it: the folders of
// LIBGL_DRIVERS_PATH, then the usual install folders. Every Mesa hardware
// driver is the same file as the software one under another name, so this one
// warms whichever the context picks. Opened as Mesa opens it (at once, global)
// and never closed: the context's own open then finds it loaded.
void LoadDriverLibrary() {
    std::string dirs = EnvSet("LIBGL_DRIVERS_PATH") ? std::getenv("LIBGL_DRIVERS_PATH") : "";
#if defined(__x86_64__)
    dirs += ":/usr/lib/x86_64-linux-gnu/dri";
#elif defined(__aarch64__)
    dirs += ":/usr/lib/aarch64-linux-gnu/dri";
#endif
    dirs += ":/usr/lib64/dri:/usr/lib/dri";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty()) continue;
        const std::string file = dir + "/swrast_dri.so";
        if (access(file.c_str(), R_OK) == 0 && dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL)) return;
    }
}

void SetContextAttributes(bool es) {
    SDL_GL_ResetAttributes();
    if (es) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

void WindowBackend::LoadDriverAhead() {
    if (!DriverLoad()) DriverLoad() = BackgroundWork::Queue(LoadDriverLibrary);
}

bool WindowBackend::HasDisplay() {
    return EnvSet("SDL_VIDEODRIVER") || EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

void WindowBackend::UseOffscreenDriverIfNoDisplay() {
    if (!HasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

std::unique_ptr<WindowBackend> WindowBackend::Open(const WindowOptions& o, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<WindowBackend> {
        if (error) *error = why;
        return nullptr;
    };
    if (o.width < 1 || o.height < 1) return fail("the window size must be at least 1 x 1");

    std::unique_ptr<WindowBackend> b(new WindowBackend());
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot start SDL video: ") + SDL_GetError());
    b->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    Timings::Mark("video started (" + b->driver_ + ")");
    if (std::shared_ptr<BackgroundWork> load = std::move(DriverLoad())) {
        Timings::Mark(load->Finish() ? "GL driver loaded ahead" : "GL driver loaded");
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::string lastError;
    for (const bool es : {true, false}) {
        SetContextAttributes(es);
        b->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                      o.height, flags);
        if (!b->window_) {
            lastError = std::string("cannot open a window: ") + SDL_GetError();
            continue;
        }
        b->context_ = SDL_GL_CreateContext(b->window_);
        if (b->context_) break;
        lastError = std::string(es ? "no GL ES 3.0 context: " : "no GL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(b->window_);
        b->window_ = nullptr;
    }
    if (!b->context_) return fail(lastError);
    SDL_GL_MakeCurrent(b->window_, b->context_);
    // One extra hold on the GL library for the rest of the process: closing the
    // last window would otherwise unload the driver, and the next window (a
    // test's, the benchmark's) would pay for loading it again.
    static const bool held = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)held;

    Timings::Mark("window and GL context");
    std::string why;
    b->renderer_ = Renderer::Create(&why);
    if (!b->renderer_) return fail("cannot start the renderer: " + why);
    Log::Info("window: " + b->driver_ + ", " + b->renderer_->contextDescription());
    return b;
}

WindowBackend::~WindowBackend() {
    renderer_.reset();  // its GL objects go while the context is still there
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video, like the GL library, stays up until the process ends.
}

bool WindowBackend::isOffscreen() const { return driver_ == "offscreen" || driver_ == "dummy"; }

std::vector<WindowEvent> WindowBackend::PumpEvents(int waitMs) {
    std::vector<WindowEvent> out;
    auto pause = [&](bool p) {
        if (paused_ == p) return;
        paused_ = p;
        out.push_back(p ? WindowEvent::Paused : WindowEvent::Resumed);
    };
    SDL_Event e;
    bool have = waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) != 0 : SDL_PollEvent(&e) != 0;
    while (have) {
        DispatchSdlEvent(e);
        switch (e.type) {
            case SDL_QUIT:
                out.push_back(WindowEvent::Quit);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                pause(true);
                break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                pause(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        pause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        pause(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        out.push_back(WindowEvent::FocusLost);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        out.push_back(WindowEvent::FocusGained);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        out.push_back(WindowEvent::Resized);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        out.push_back(WindowEvent::Quit);
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
        have = SDL_PollEvent(&e) != 0;
    }
    return out;
}

bool WindowBackend::SetVSyncCount(int count) {
    count = std::max(count, 0);
    if (SDL_GL_SetSwapInterval(count) == 0) return true;
    // Not every driver does "every second refresh": fall back to every refresh.
    return count > 1 && SDL_GL_SetSwapInterval(1) == 0;
}

void WindowBackend::Present() { SDL_GL_SwapWindow(window_); }

int WindowBackend::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int WindowBackend::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

std::vector<uint8_t> WindowBackend::ReadPixels(int& width, int& height) {
    width = drawableWidth();
    height = drawableHeight();
    renderer_->Finish();
    return renderer_->ReadPixels(0, 0, width, height);
}

}  // namespace eng
