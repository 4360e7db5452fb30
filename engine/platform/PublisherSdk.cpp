/*
 * Imitates the SDK's start-up with a delayed call on the world, and writes reported events to a
 * file. Events do not wait for Initialize or readiness: each is stamped in UTC, counted, then
 * appended if a file is set.
 */
#include "engine/platform/PublisherSdk.h"

#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"

namespace eng {

PublisherSdk::PublisherSdk(World& world) : world_(world) {
    // Without an application, with an in-memory store or with no data folder, the path stays empty
    // and events are only counted.
    if (const Application* app = Application::Current(); app && !app->options().inMemoryStore &&
                                                          !app->options().dataDir.empty()) {
        analyticsFile_ = app->options().dataDir / "analytics.jsonl";
    }
}

PublisherSdk* PublisherSdk::Current() {
    World* w = World::Current();
    return w ? w->GetService<PublisherSdk>() : nullptr;
}

void PublisherSdk::SetReadyListener(std::function<void()> listener) { listener_ = std::move(listener); }

void PublisherSdk::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    const float delay = std::max(0.0f, Settings::GetFloat("publisher_ready_delay", 0.0f));
    // The listener is looked up when the delay ends, so one set after Initialize but before then
    // is still called; one set later is not.
    world_.DelayedCall(
        delay,
        [this] {
            ready_ = true;
            if (listener_) listener_();
        },
        /*realtime=*/true);
}

namespace {
std::string Stamp() {
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return stamp;
}
}  // namespace

void PublisherSdk::Record(const char* event, int level) {
    // The JSON library sorts object keys by default, so a line reads event, level, time whatever
    // the order here.
    Append(event, nlohmann::json{{"time", Stamp()}, {"event", event}, {"level", level}}.dump());
}

void PublisherSdk::SkinOpened(bool bought) {
    Append("skin_opened", nlohmann::json{{"time", Stamp()}, {"event", "skin_opened"}, {"buy", bought}}.dump());
}

void PublisherSdk::Append(const char* event, const std::string& line) {
    events_++;
    lastEvent_ = event;
    if (analyticsFile_.empty()) return;
    // Opened and closed for each event, so earlier lines are already handed to the system if the
    // game stops abruptly.
    std::ofstream out(analyticsFile_, std::ios::app);
    if (out) out << line << '\n';
    if (!out && !warned_) {
        // Analytics are never worth stopping the game for; say it once.
        warned_ = true;
        Log::Warning("analytics: cannot append to " + analyticsFile_.string());
    }
}

}  // namespace eng
