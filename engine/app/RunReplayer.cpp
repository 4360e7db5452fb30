/*
 * Feeds a recording to the game one frame at a time and compares the state wherever the recording
 * holds a check. BeforeFrame hands out the step and window events and queues the input, which the
 * tap then puts in place of the platform's; AfterFrame runs the checks due at that frame. The
 * expected store starts from the header and moves forward with the changes in each check, so every
 * comparison covers the whole store. The first difference settles the result, and Finish keeps it.
 */
#include "engine/app/RunReplayer.h"

#include <cstdio>

#include "engine/app/StateDigest.h"
#include "engine/input/InputService.h"
#include "engine/scene/World.h"
#include "engine/time/WallClock.h"

namespace eng {

namespace {

std::string ValueText(const PrefEntry* e) {
    if (!e) return "(absent)";
    switch (e->kind) {
        case PrefEntry::Kind::Int: return "int " + std::to_string(e->intValue);
        case PrefEntry::Kind::Float: {
            char buf[48];
            // Nine significant digits are enough to tell any two different floats apart in the
            // report.
            std::snprintf(buf, sizeof buf, "float %.9g", static_cast<double>(e->floatValue));
            return buf;
        }
        case PrefEntry::Kind::String: return "string \"" + e->stringValue + "\"";
    }
    return "?";
}

}  // namespace

RunReplayer::RunReplayer(std::shared_ptr<const Recording> recording) : recording_(std::move(recording)) {
    for (const PrefEntry& e : recording_->header.store) expected_[e.key] = e;
}

RunReplayer::~RunReplayer() {
    // Finish clears world_, so this matters when the replayer goes away without it; the tap
    // captures `this` and must not stay behind.
    if (world_)
        if (auto* input = world_->GetService<InputService>()) input->SetEventTap(nullptr);
}

void RunReplayer::Begin(World& world) {
    world_ = &world;
    const RecordingHeader& h = recording_->header;
    WallClock::Pin(h.clock, h.utcOffset);
    // What the platform sends now is not the recorded player's: only the
    // recorded events reach the game.
    if (auto* input = world.GetService<InputService>())
        input->SetEventTap([this](std::vector<InputEvent>& events) {
            // The platform's events are overwritten here. Clearing gives the moved-from list a
            // known empty state, so a second tap call in the same frame delivers nothing.
            events = std::move(pending_);
            pending_.clear();
        });
}

bool RunReplayer::BeforeFrame(float* dt, std::vector<AppEvent>* app, int* screenWidth, int* screenHeight) {
    if (result_.status != ReplayResult::Status::Running || next_ >= recording_->frames.size()) return false;
    // next_ moves on at once, so after the frame it equals the number of frames played, which is
    // how the checks are numbered.
    const RecordedFrame& f = recording_->frames[next_++];
    *dt = f.dt;
    *app = f.app;
    *screenWidth = f.screenWidth;
    *screenHeight = f.screenHeight;
    if (f.clock) WallClock::Jump(*f.clock);
    // Replaces the queue, so events the tap did not collect in the previous frame are dropped.
    pending_ = f.input;
    return true;
}

bool RunReplayer::AfterFrame(const World& world, const SettingsStore& store) {
    result_.frames = next_;
    const auto& checks = recording_->checks;
    // A loop, because two checks can share a frame: a 120-frame recording has its regular check
    // and its end check both at 120.
    while (nextCheck_ < checks.size() && checks[nextCheck_].frame == next_) {
        if (!Compare(checks[nextCheck_++], world, store)) return false;
    }
    return true;
}

bool RunReplayer::Compare(const StateCheck& c, const World& world, const SettingsStore& store) {
    // The changes must go in before the comparison, since they describe the store as it was when
    // this check was taken.
    for (const StoreChange& ch : c.store) {
        if (ch.value)
            expected_[ch.key] = *ch.value;
        else
            expected_.erase(ch.key);
    }
    std::vector<std::string> lines;
    const std::vector<PrefEntry> actual = store.Entries();
    std::map<std::string, const PrefEntry*> have;
    // These pointers refer into `actual`, which therefore has to stay unchanged while `have` is in
    // use.
    for (const PrefEntry& e : actual) have[e.key] = &e;
    for (const auto& [key, want] : expected_) {
        auto it = have.find(key);
        const PrefEntry* got = it == have.end() ? nullptr : it->second;
        if (!got || !(*got == want))
            lines.push_back("store " + key + ": recorded " + ValueText(&want) + ", replayed " + ValueText(got));
    }
    // The loop above finds missing and different keys; this one finds keys that only the replay
    // has.
    for (const auto& [key, got] : have)
        if (!expected_.count(key)) lines.push_back("store " + key + ": recorded (absent), replayed " + ValueText(got));

    const SceneDigest scene = DigestScene(world);
    if (scene.hash != c.scene || scene.objects != c.objects)
        lines.push_back("scene: recorded " + std::to_string(c.objects) + " objects, digest " + DigestText(c.scene) +
                        "; replayed " + std::to_string(scene.objects) + " objects, digest " + DigestText(scene.hash));
    const double time = world.time().time;
    // Compared exactly, though the report rounds to six decimals, so two times may look the same
    // in the text and still differ.
    if (time != c.time) {
        char buf[120];
        std::snprintf(buf, sizeof buf, "game time: recorded %.6f s, replayed %.6f s", c.time, time);
        lines.emplace_back(buf);
    }
    // Only computed when nothing else differs, as a last comparison of the whole store.
    if (c.end && lines.empty() && DigestStore(actual) != c.storeDigest)
        lines.push_back("store digest: recorded " + DigestText(c.storeDigest) + ", replayed " +
                        DigestText(DigestStore(actual)));
    if (lines.empty()) return true;

    result_.status = ReplayResult::Status::Differs;
    result_.storeDigest = DigestStore(actual);
    result_.report = "replay: differs at frame " + std::to_string(c.frame);
    for (const std::string& l : lines) result_.report += "\n  " + l;
    return false;
}

const ReplayResult& RunReplayer::Finish(const World& world, const SettingsStore& store) {
    if (world_)
        if (auto* input = world_->GetService<InputService>()) input->SetEventTap(nullptr);
    world_ = nullptr;
    WallClock::Unpin();
    // The input and the clock are given back in either case, but a difference already found keeps
    // its report.
    if (result_.status != ReplayResult::Status::Running) return result_;
    result_.frames = next_;
    const size_t total = recording_->frames.size();
    // The game stopped early. With 90 of 120 frames played, the report names frame 90 and says the
    // recording goes on to 120.
    if (next_ < total) {
        result_.status = ReplayResult::Status::Differs;
        result_.storeDigest = DigestStore(store.Entries());
        result_.report = "replay: differs at frame " + std::to_string(next_) + "\n  the game stopped there; the recording goes on to frame " +
                         std::to_string(total);
        return result_;
    }
    result_.status = ReplayResult::Status::Identical;
    result_.storeDigest = DigestStore(store.Entries());
    result_.report = "replay: identical, " + std::to_string(next_) + " frames, store digest " +
                     DigestText(result_.storeDigest);
    const auto& checks = recording_->checks;
    // Frames after the last check were played but not compared, and the report says so: with
    // checks at 60 and 120 and 130 frames, it names 120.
    if (checks.empty() || !checks.back().end) {
        const uint64_t last = checks.empty() ? 0 : checks.back().frame;
        result_.report += " (the recording has no end check; compared up to frame " + std::to_string(last) + ")";
    }
    (void)world;
    return result_;
}

}  // namespace eng
