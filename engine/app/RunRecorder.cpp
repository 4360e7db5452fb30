/*
 * Builds one pending frame from several sources: the noted window events and screen size, a clock
 * jump found in BeforeFrame, and the events the input tap sees. AfterFrame adds the time step,
 * hands the frame to the writer and starts an empty one. A state check goes out at each interval
 * and once in End, with the store given as changes since the previous check. Calls outside Begin
 * and End record nothing.
 */
#include "engine/app/RunRecorder.h"

#include <cstdlib>

#include "engine/app/StateDigest.h"
#include "engine/input/InputService.h"
#include "engine/scene/World.h"
#include "engine/time/WallClock.h"

namespace eng {

namespace {
// How far the real calendar clock may run from the run's before a jump is noted.
constexpr int64_t kClockSlackSeconds = 2;

// What changed from one snapshot to the next (both sorted by key).
std::vector<StoreChange> Changes(const std::vector<PrefEntry>& before, const std::vector<PrefEntry>& after) {
    // Walks both lists in step, which works only while both are sorted by key. From A=1, B=2 to
    // B=3, C=4 it yields A deleted, B=3 and C=4; a key equal on both sides yields nothing.
    std::vector<StoreChange> out;
    size_t i = 0, j = 0;
    while (i < before.size() || j < after.size()) {
        if (j == after.size() || (i < before.size() && before[i].key < after[j].key)) {
            out.push_back({before[i].key, std::nullopt});
            ++i;
        } else if (i == before.size() || after[j].key < before[i].key) {
            out.push_back({after[j].key, after[j]});
            ++j;
        } else {
            if (!(before[i] == after[j])) out.push_back({after[j].key, after[j]});
            ++i;
            ++j;
        }
    }
    return out;
}
}  // namespace

std::unique_ptr<RunRecorder> RunRecorder::Create(const std::filesystem::path& path, std::string* error) {
    auto writer = RecordingWriter::Create(path, error);
    if (!writer) return nullptr;
    std::unique_ptr<RunRecorder> r(new RunRecorder());
    r->writer_ = std::move(writer);
    return r;
}

RunRecorder::~RunRecorder() {
    // The tap captures `this`, so it must be gone before the recorder is. world_ stays set after
    // End, so the world has to outlive the recorder.
    if (world_)
        if (auto* input = world_->GetService<InputService>()) input->SetEventTap(nullptr);
}

void RunRecorder::Begin(World& world, const RecordingHeader& header) {
    if (begun_) return;
    begun_ = true;
    world_ = &world;
    writer_->WriteHeader(header);
    // The first check lists its changes against the header's store.
    lastStore_ = header.store;
    WallClock::Pin(header.clock, header.utcOffset);
    if (auto* input = world.GetService<InputService>())
        input->SetEventTap([this](std::vector<InputEvent>& events) {
            // Appended, not assigned, so several tap calls within one frame add up; the list
            // passed in stays as it is.
            current_.input.insert(current_.input.end(), events.begin(), events.end());
        });
}

void RunRecorder::NoteAppEvent(AppEvent event) {
    if (begun_ && !ended_) current_.app.push_back(event);
}

void RunRecorder::NoteScreen(int width, int height) {
    if (!begun_ || ended_) return;
    current_.screenWidth = width;
    current_.screenHeight = height;
}

void RunRecorder::BeforeFrame() {
    if (!begun_ || ended_) return;
    const int64_t real = WallClock::SystemNow();
    // A drift of one second is left alone; at two the run's clock moves and the frame carries the
    // jump for the replay.
    if (std::llabs(real - WallClock::Now()) >= kClockSlackSeconds) {
        WallClock::Jump(real);
        current_.clock = real;
    }
}

void RunRecorder::AfterFrame(float dt, const World& world, const SettingsStore& store) {
    if (!begun_ || ended_) return;
    current_.dt = dt;
    writer_->WriteFrame(current_);
    // Without this reset the next frame would repeat these events and the screen size.
    current_ = RecordedFrame{};
    frames_++;
    // Counted before the test, so the first check follows frame 60 and carries the number 60.
    if (frames_ % kRecordingCheckInterval == 0) writer_->WriteCheck(Check(world, store, false));
}

StateCheck RunRecorder::Check(const World& world, const SettingsStore& store, bool end) {
    StateCheck c;
    c.frame = frames_;
    c.time = world.time().time;
    const SceneDigest scene = DigestScene(world);
    c.scene = scene.hash;
    c.objects = scene.objects;
    std::vector<PrefEntry> now = store.Entries();
    c.store = Changes(lastStore_, now);
    c.end = end;
    if (end) c.storeDigest = DigestStore(now);
    lastStore_ = std::move(now);
    return c;
}

bool RunRecorder::End(const World& world, const SettingsStore& store) {
    if (!begun_ || ended_) return writer_->Flush();
    ended_ = true;
    // A run that ends on frame 120 gets two checks with that number, the regular one and this one.
    writer_->WriteCheck(Check(world, store, true));
    if (world_)
        if (auto* input = world_->GetService<InputService>()) input->SetEventTap(nullptr);
    WallClock::Unpin();
    return writer_->Flush();
}

}  // namespace eng
