// A hidden window on SDL's offscreen driver (EGL, no display needed) for tests
// that draw with real GL and read the frame back. A suite opens one in
// SetUpTestSuite and closes it in TearDownTestSuite; null (with the reason in
// *error) when no GL context can be made on this machine.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/WindowBackend.h"

namespace testing_support {

inline eng::WindowBackend* OpenOffscreenWindow(int width, int height, std::string* error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // keeps a driver the caller chose
    eng::WindowOptions o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.resizable = false;
    return eng::WindowBackend::Open(o, error).release();
}

}  // namespace testing_support
