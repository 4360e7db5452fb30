// The whole game drawn on a hidden window of SDL's offscreen driver, for checks
// of what a player sees. A suite derives from GameScreenshotTest, opens its
// window in its own SetUpTestSuite with OpenWindow(w, h), boots with
// BootToTitle() and takes Shots, checked on a few regions of the 750 x 1334
// interface. Set CRUSHLINE_SHOT_DIR to keep the pictures for a look.
//
// With the whole game and a GL context in one process, LeakSanitizer's exit
// check trips over the driver's thread-local storage now and then, so these
// suites run in the normal build only; the engine's own GL tests run under the
// sanitizers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/WindowBackend.h"
#include "engine/math/Math.h"
#include "support/Headless.h"

namespace testing_support {

// A frame read back from the window; rows bottom first, as GL reads them.
struct Shot {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    eng::Color At(int x, int y) const {
        const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        return eng::Color::Bytes(p[0], p[1], p[2], p[3]);
    }
    // The share of pixels in a pixel rectangle (origin lower left) that pass a test.
    template <class F>
    float SharePx(eng::Rect r, F pass) const {
        int yes = 0, n = 0;
        for (float y = r.y; y < r.yMax(); y += 2)
            for (float x = r.x; x < r.xMax(); x += 2, ++n) {
                const int xi = static_cast<int>(x), yi = static_cast<int>(y);
                if (xi >= 0 && yi >= 0 && xi < w && yi < h) yes += pass(At(xi, yi)) ? 1 : 0;
            }
        return n ? static_cast<float>(yes) / n : 0;
    }
    // An interface point (750 x 1334 reference) on a screen of the reference shape.
    eng::Color AtInterface(float x, float y) const {
        return At(static_cast<int>(x * w / 750.0f), static_cast<int>(y * h / 1334.0f));
    }
    // The share of pixels in an interface rectangle that pass a test.
    template <class F>
    float Share(eng::Rect r, F pass) const {
        int yes = 0, n = 0;
        for (float y = r.y; y < r.yMax(); y += 4)
            for (float x = r.x; x < r.xMax(); x += 4, ++n) yes += pass(AtInterface(x, y)) ? 1 : 0;
        return n ? static_cast<float>(yes) / n : 0;
    }
};

class GameScreenshotTest : public HeadlessTest {
protected:
    // Opens the suite's window (closing one that is open).
    static void OpenWindow(int width, int height);
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Boots the real content and runs until the title stands, its fade done.
    void BootToTitle();
    // Draws the current frame; kept as CRUSHLINE_SHOT_DIR/keepAs when that is set.
    Shot Render(const char* keepAs);

    static eng::WindowBackend* window_;
    static std::string error_;
};

}  // namespace testing_support
