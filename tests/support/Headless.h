// A headless application for tests: an in-memory (or temp-dir) store, the engine
// services, fixed 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "support/TempDir.h"

namespace testing_support {

inline eng::AppOptions QuietOptions() {
    eng::AppOptions o;
    o.headless = true;
    o.quiet = true;
    o.inMemoryStore = true;
    return o;
}

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Frames(int n) { app->RunFrames(n); }
    eng::World& world() { return app->world(); }

    std::unique_ptr<eng::Application> app;
};

}  // namespace testing_support
