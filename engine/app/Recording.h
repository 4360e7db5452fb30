// A recording of a run (--record FILE, --replay FILE): everything that makes a
// run, so that the same build plays it again exactly, in a window or headless.
//
// The file is JSON lines (UTF-8, one JSON value per line), small enough to mail
// and plain enough to cut by hand: drop the lines after a frame and the replay
// stops there.
//
// Line 1, the header:
//   {"crushline_recording":1,"version":"0.1.0","seed":1,"debug":false,
//    "scene":"Scene_Loading","screen":[450,800],"clock":1767225600,"utc_offset":3600,"vibration":false,
//    "settings":{"fixed_stages":"true",...},
//    "store":[["HAVE_POINT","int",500],["PREF_TREASURE_GAUGE","float",0.5],
//             ["PREF_PLAYER_NAME","string","Ann"],...]}
// Then one line per frame, in order. A frame with nothing but its time step is
// that step in seconds:
//   0.016683
// A frame with more is an object; every field but "dt" may be left out:
//   {"dt":0.016683,"app":["paused","resumed"],"screen":[540,960],"clock":1767229200,
//    "in":[["down","mouse",225,400],["up","mouse",225,401]]}
//     "app"    window events before the frame: "paused", "resumed", "focus_lost", "focus_gained"
//     "screen" the drawable size changed to this before the frame (pixels)
//     "clock"  the calendar clock jumped to this second before the frame (see WallClock)
//     "in"     the input events of the frame, in the order the platform sent them:
//       ["down", src, x, y]  ["move", src, x, y]  ["up", src, x, y]  ["up", src]  ["cancel", src]
//           src: "mouse", "script:<id>" or "finger:<device>:<id>"; x, y in pixels from the lower left
//       ["key", name, raw]  ["key", name, raw, "repeat"]  ["keyup", name, raw]   (names: KeyNames.h)
//       ["text", "utf-8"]  ["editing", "utf-8"]  ["focuslost"]
// After every 60th frame, and after the last one, a check of the game state:
//   {"check":60,"time":1,"objects":412,"scene":"9f3a0c1d22e4b5a6",
//    "store":{"HAVE_POINT":["int",520],"OLD_KEY":null}}
//     "time" scaled game time; "objects" and "scene" count and digest the transforms of
//     the live scene (StateDigest.h); "store" what changed in the settings store since
//     the previous check (null: deleted). The check after the last frame also carries
//     "end":true and "store_digest", the digest of the whole store.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputService.h"
#include "engine/prefs/SettingsStore.h"

namespace eng {

constexpr int kRecordingFormat = 1;
// A check of the state after every this many frames.
constexpr uint64_t kRecordingCheckInterval = 60;

struct RecordingHeader {
    int format = kRecordingFormat;
    std::string version;
    uint64_t seed = 1;
    bool debug = false;
    std::string scene;
    int screenWidth = 0;
    int screenHeight = 0;
    int64_t clock = 0;  // seconds since the epoch when the run began
    int utcOffset = 0;  // seconds east of UTC
    bool vibration = false;  // the device could vibrate (the vibration switch's default)
    std::map<std::string, std::string> settings;
    std::vector<PrefEntry> store;  // sorted by key
};

// The window events the application turns into focus and pause calls.
enum class AppEvent : uint8_t { Paused, Resumed, FocusLost, FocusGained };

struct RecordedFrame {
    float dt = 0;
    std::vector<AppEvent> app;
    int screenWidth = 0;  // 0: unchanged
    int screenHeight = 0;
    std::optional<int64_t> clock;
    std::vector<InputEvent> input;
};

// A store value that changed since the previous check; no value: deleted.
struct StoreChange {
    std::string key;
    std::optional<PrefEntry> value;
};

struct StateCheck {
    uint64_t frame = 0;  // frames run when it was taken
    double time = 0;
    uint64_t objects = 0;
    uint64_t scene = 0;
    std::vector<StoreChange> store;
    bool end = false;
    uint64_t storeDigest = 0;  // only in the end check
};

// Writes a recording as the run goes. Lines are buffered and go to the file at
// the first check after every 8 kB (some ten seconds of play), so a run that is
// killed leaves a recording up to one of its last checks.
class RecordingWriter {
public:
    // Creates (or truncates) the file. Null, with the reason in `error`, when it
    // cannot be written.
    static std::unique_ptr<RecordingWriter> Create(const std::filesystem::path& path, std::string* error);
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    void WriteHeader(const RecordingHeader& header);
    void WriteFrame(const RecordedFrame& frame);
    void WriteCheck(const StateCheck& check);
    // Sends the buffer to the file; false once any write has failed.
    bool Flush();
    const std::filesystem::path& path() const { return path_; }

private:
    static constexpr size_t kFlushBytes = 8 * 1024;
    RecordingWriter() = default;
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::string buffer_;
    bool failed_ = false;
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedFrame> frames;
    std::vector<StateCheck> checks;  // in frame order

    // Reads and checks a whole recording. Null, with "line N: what is wrong" in
    // `error`, for a file that cannot be read or is damaged anywhere.
    static std::unique_ptr<Recording> Read(const std::filesystem::path& path, std::string* error);
    static std::unique_ptr<Recording> Parse(const std::string& text, std::string* error);
};

// Makes the recorded settings the game's own (in place of every other source).
void UseRecordedSettings(const RecordingHeader& header);

// Digests as the files and the reports write them: 16 hex digits.
std::string DigestText(uint64_t digest);

}  // namespace eng
