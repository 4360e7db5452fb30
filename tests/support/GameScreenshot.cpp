/*
 * Draws the game into a hidden window and reads the pixels back. The window is static and serves
 * the whole suite, while every test that runs gets its own application, with the screen size set
 * to the window's drawable area.
 */
#include "support/GameScreenshot.h"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/DebugDraw.h"
#include "support/GameBoot.h"
#include "support/OffscreenWindow.h"

namespace testing_support {

eng::WindowBackend* GameScreenshotTest::window_ = nullptr;
std::string GameScreenshotTest::error_;

void GameScreenshotTest::OpenWindow(int width, int height) {
    TearDownTestSuite();
    window_ = OpenOffscreenWindow(width, height, &error_);
}

void GameScreenshotTest::TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
}

void GameScreenshotTest::SetUp() {
    // The skip returns here, before an application is made; gtest still calls TearDown, which
    // therefore checks the window too.
    if (!window_) GTEST_SKIP() << "no GL context can be made here: " << error_;
    HeadlessTest::SetUp();
    eng::Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
}

void GameScreenshotTest::TearDown() {
    if (!window_) return;
    HeadlessTest::TearDown();
    eng::Screen::SetSize(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
}

void GameScreenshotTest::BootToTitle() {
    RunGameToTitle(*app);
    if (HasFatalFailure()) return;
    Frames(2);
}

Shot GameScreenshotTest::Render(const char* keepAs) {
    window_->renderer().Render();
    // What the debug drawing was asked for (nothing unless a test switched it on).
    if (const eng::DebugDraw* d = eng::DebugDraw::Current(); d && d->mesh())
        window_->renderer().DrawScreenMesh(*d->mesh(), *d->material());
    Shot s;
    s.px = window_->ReadPixels(s.w, s.h);
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("CRUSHLINE_SHOT_DIR"); dir && *dir)
        eng::WritePng(std::filesystem::path(dir) / keepAs, s.w, s.h, s.px.data());
    return s;
}

}  // namespace testing_support
