// The recording file: what is written reads back exactly (every kind of input
// event, store values of each kind, floats to the bit), and a damaged file is
// refused with the line that is wrong.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/app/Recording.h"
#include "support/Headless.h"

using namespace eng;

namespace {

// With `hasPosition` false the event still carries `p`, but SameEvent then leaves the coordinates
// out of the comparison.
InputEvent Pointer(InputEvent::Type type, PointerSource src, Vector2 p, bool hasPosition = true) {
    InputEvent e;
    e.type = type;
    e.source = src;
    e.position = p;
    e.hasPosition = hasPosition;
    return e;
}

InputEvent KeyEvent(InputEvent::Type type, KeyCode key, int64_t raw, bool repeat = false) {
    InputEvent e;
    e.type = type;
    e.key = key;
    e.rawKey = raw;
    e.repeat = repeat;
    return e;
}

InputEvent TextEvent(InputEvent::Type type, std::string text) {
    InputEvent e;
    e.type = type;
    e.text = std::move(text);
    return e;
}

// Floats are compared by bit pattern, so a value rounded in the file fails here even when it
// differs in the last bit, and 0.0 does not pass for -0.0. Coordinates count just when `a` has a
// position; the `hasPosition` flags themselves must still match. memcpy reads the bits without
// breaking the aliasing rules.
bool SameEvent(const InputEvent& a, const InputEvent& b) {
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        return u;
    };
    const bool pos = !a.hasPosition || (bits(a.position.x) == bits(b.position.x) && bits(a.position.y) == bits(b.position.y));
    return a.type == b.type && a.source == b.source && a.hasPosition == b.hasPosition && pos && a.key == b.key &&
           a.rawKey == b.rawKey && a.repeat == b.repeat && a.text == b.text;
}

// Binary mode keeps line endings as they are on disk, so the search for a "\n"-framed line sees
// the real bytes. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Leaves `kind` as PrefEntry initialises it; the float and string entries in the test set theirs
// by hand.
PrefEntry Entry(std::string key, int v) {
    PrefEntry e;
    e.key = std::move(key);
    e.intValue = v;
    return e;
}

}  // namespace

TEST(Recording, WhatIsWrittenReadsBackExactly) {
    testing_support::TempDir dir;
    const auto path = dir.path() / "run.jsonl";

    RecordingHeader h;
    h.version = "9.8.7";
    // 2^64 - 1, the largest 64-bit value. A double has 53 bits of precision and would round it to
    // 2^64, so the seed has to be stored and parsed as an integer.
    h.seed = 18446744073709551615ull;
    h.debug = true;
    h.scene = "Scene_Loading";
    h.screenWidth = 540;
    h.screenHeight = 960;
    h.clock = 1767225600;
    h.utcOffset = -18000;
    h.vibration = true;
    // Settings travel as text: "false" must come back as that string, and the quotes inside the
    // first value have to be escaped and restored.
    h.settings = {{"privacy_policy_url", "https://x.example/p?a=\"b\""}, {"fixed_stages", "false"}};
    PrefEntry f;
    f.key = "GAUGE";
    f.kind = PrefEntry::Kind::Float;
    f.floatValue = 0.1f;
    PrefEntry s;
    s.key = "NAME";
    s.kind = PrefEntry::Kind::String;
    // The newline matters most here: records are one per line, so an unescaped one would cut the
    // header in two. The quotes, tab, backslash and non-ASCII letter cover the other escapes.
    s.stringValue = "Zoë \"the\" crusher\n\t\\";
    h.store = {f, Entry("HAVE_POINT", -5), s};

    std::vector<RecordedFrame> frames(4);
    frames[0].dt = 1.0f / 60.0f;
    frames[1].dt = 0.016683f;
    // The order within a frame is part of the data, since the lists are compared as whole vectors
    // below. This frame also carries a screen size, a clock and input, while the other three set
    // just `dt`.
    frames[1].app = {AppEvent::Paused, AppEvent::Resumed, AppEvent::FocusLost, AppEvent::FocusGained};
    frames[1].screenWidth = 720;
    frames[1].screenHeight = 1280;
    frames[1].clock = 1767229200;
    // Picked for the edges of the format: a negative finger number, a float that needs an exponent
    // (1e-7), the float just below 400, ups both with and without a position, a raw key code
    // beyond 32 bits (2^40 + 53), a repeated key, and text with quotes, non-ASCII letters or
    // nothing at all.
    frames[1].input = {
        Pointer(InputEvent::Type::PointerDown, {PointerSource::Kind::Mouse, 0, 0}, {225.125f, 0.1f}),
        Pointer(InputEvent::Type::PointerMove, {PointerSource::Kind::Finger, -3, 9}, {1e-7f, 399.99997f}),
        Pointer(InputEvent::Type::PointerUp, {PointerSource::Kind::Script, 0, 41}, {}, false),
        Pointer(InputEvent::Type::PointerUp, {PointerSource::Kind::Mouse, 0, 0}, {3, 4}),
        Pointer(InputEvent::Type::PointerCancel, {PointerSource::Kind::Finger, 1, 2}, {}, false),
        KeyEvent(InputEvent::Type::KeyDown, KeyCode::Keypad7, 95),
        KeyEvent(InputEvent::Type::KeyDown, KeyCode::Backspace, 42, true),
        KeyEvent(InputEvent::Type::KeyUp, KeyCode::Escape, (int64_t{1} << 40) + 53),
        TextEvent(InputEvent::Type::Text, "Ann \"ß\""),
        TextEvent(InputEvent::Type::TextEditing, "かな"),
        TextEvent(InputEvent::Type::FocusLost, ""),
    };
    frames[2].dt = 0;
    frames[3].dt = 0.4f;

    StateCheck check;
    // Must equal the number of frames written before the check, here 4; the reader refuses a
    // mismatch, as the damaged-file test below shows.
    check.frame = 4;
    check.time = 1.0000000521540642;
    check.objects = 412;
    // The top bit is set, so the value does not fit a signed 64-bit integer. `storeDigest` below
    // covers the other end: it starts with a zero digit, which has to be kept because digests are
    // read as exactly 16 hex digits.
    check.scene = 0x9f3a0c1d22e4b5a6ull;
    // One key with a value and one with nullopt, so that "no value" has to survive as something
    // other than an empty or zero entry.
    check.store = {{"HAVE_POINT", Entry("HAVE_POINT", 520)}, {"OLD", std::nullopt}};
    check.end = true;
    check.storeDigest = 0x0123456789abcdefull;
    {
        // The writer lives in this block alone, so it is destroyed before the file is read back.
        // Header first, then frames, then the check: the end check has to be the last line.
        std::string error;
        auto w = RecordingWriter::Create(path, &error);
        ASSERT_TRUE(w) << error;
        w->WriteHeader(h);
        for (const auto& fr : frames) w->WriteFrame(fr);
        w->WriteCheck(check);
        ASSERT_TRUE(w->Flush());
    }
    // A frame of nothing but its step is a bare number on its line.
    EXPECT_NE(ReadFile(path).find("\n0.016666668\n"), std::string::npos);

    std::string error;
    auto r = Recording::Read(path, &error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->header.version, h.version);
    EXPECT_EQ(r->header.seed, h.seed);
    EXPECT_TRUE(r->header.debug);
    EXPECT_EQ(r->header.scene, h.scene);
    EXPECT_EQ(r->header.screenWidth, 540);
    EXPECT_EQ(r->header.screenHeight, 960);
    EXPECT_EQ(r->header.clock, h.clock);
    EXPECT_EQ(r->header.utcOffset, h.utcOffset);
    EXPECT_TRUE(r->header.vibration);
    EXPECT_EQ(r->header.settings, h.settings);
    EXPECT_EQ(r->header.store, h.store);

    // Sizes are asserted rather than expected because the loops index both lists; a short result
    // would otherwise read past its end.
    ASSERT_EQ(r->frames.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        // memcmp asks for the same bits, which the shortest decimal form still gives: 1/60 is
        // written as 0.016666668 and parses back to the identical float.
        EXPECT_EQ(std::memcmp(&r->frames[i].dt, &frames[i].dt, 4), 0) << "frame " << i;
        EXPECT_EQ(r->frames[i].app, frames[i].app);
        EXPECT_EQ(r->frames[i].screenWidth, frames[i].screenWidth);
        EXPECT_EQ(r->frames[i].clock, frames[i].clock);
        ASSERT_EQ(r->frames[i].input.size(), frames[i].input.size());
        for (size_t k = 0; k < frames[i].input.size(); ++k)
            EXPECT_TRUE(SameEvent(r->frames[i].input[k], frames[i].input[k])) << "frame " << i << " event " << k;
    }
    ASSERT_EQ(r->checks.size(), 1u);
    const StateCheck& c = r->checks[0];
    EXPECT_EQ(c.frame, 4u);
    EXPECT_EQ(c.time, check.time);
    EXPECT_EQ(c.objects, 412u);
    EXPECT_EQ(c.scene, check.scene);
    ASSERT_EQ(c.store.size(), 2u);
    EXPECT_EQ(c.store[0].value, check.store[0].value);
    EXPECT_FALSE(c.store[1].value.has_value());
    EXPECT_TRUE(c.end);
    EXPECT_EQ(c.storeDigest, check.storeDigest);
}

TEST(Recording, DamagedFilesAreRefusedWithTheLineThatIsWrong) {
    const std::string header =
        R"({"crushline_recording":1,"version":"0.1.0","seed":1,"debug":false,"scene":"S","screen":[450,800],)"
        R"("clock":0,"utc_offset":0,"vibration":false,"settings":{},"store":[]})"
        "\n";
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // "bad store row" cuts the last four characters of the header, `[]}` and the newline, which
    // leaves it ending in `"store":` ready for a broken list. "check of the wrong frame" has one
    // frame line and then a check that claims frame 5.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"not a recording", "hello\n", "line 1: this is not a Crushline recording"},
        {"another format", R"({"crushline_recording":2})" "\n", "line 1: recording format 2"},
        {"header without a seed", R"({"crushline_recording":1,"version":"0.1.0"})" "\n", "line 1: \"seed\" is missing"},
        {"bad store row", header.substr(0, header.size() - 4) + R"([["A","int","x"]]})" "\n",
         "line 1: an int value must be a whole number"},
        {"garbage frame", header + "0.016\nzap\n", "line 3: a frame line must be a time step"},
        {"negative step", header + "-0.5\n", "line 2: a time step must be 0 to 3600"},
        {"cut-off line", header + R"({"dt":0.016,"in":[["down","mouse",1)" "\n", "line 2: not valid JSON"},
        {"frame without dt", header + R"({"in":[]})" "\n", "line 2: \"dt\" is missing"},
        {"unknown event", header + R"({"dt":0.016,"in":[["jump"]]})" "\n", "line 2: unknown input event \"jump\""},
        {"bad source", header + R"({"dt":0.016,"in":[["down","pen",1,2]]})" "\n", "line 2: bad touch source \"pen\""},
        {"unknown key", header + R"({"dt":0.016,"in":[["key","Hyper",1]]})" "\n", "line 2: unknown key \"Hyper\""},
        {"check of the wrong frame", header + "0.016\n" R"({"check":5,"time":0,"objects":0,"scene":"0000000000000000","store":{}})" "\n",
         "line 3: the check of frame 5 follows frame 1"},
        {"short digest", header + R"({"check":0,"time":0,"objects":0,"scene":"abc","store":{}})" "\n",
         "line 2: \"scene\" must be 16 hex digits"},
        {"lines after the end", header + R"({"check":0,"time":0,"objects":0,"scene":"0000000000000000","store":{},"end":true,"store_digest":"0000000000000000"})" "\n0.016\n",
         "line 3: nothing may follow the end check"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Parse must return null and also explain itself. `says` is matched as a substring, so the
        // wording around it may change without breaking the case.
        EXPECT_EQ(Recording::Parse(c.text, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}
