// Record and replay through the game binary: an autoplay run through every screen
// autoplay visits replays identical; a run of uneven, window-like frame times
// replays headless to the same store; a recording cut by hand still replays, one
// whose starting store was changed says which values differ, and a damaged one or
// one of another version is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>

#include "content/GameContent.h"
#include "engine/app/Application.h"
#include "engine/app/Recording.h"
#include "engine/app/WindowBackend.h"
#include "engine/app/StateDigest.h"
#include "engine/prefs/SettingsStore.h"
#include "game/debug/AutoPlayer.h"
#include "support/Headless.h"

namespace {

struct Result {
    int exit = -1;
    std::string out;  // standard output and error
};

Result Game(const std::string& args) {
    const std::string cmd = "'" CRUSHLINE_BINARY "' " + args + " 2>&1";
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = pclose(p);
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::string Identical(const eng::Recording& r) {
    return "replay: identical, " + std::to_string(r.frames.size()) + " frames, store digest " +
           eng::DigestText(r.checks.back().storeDigest);
}

}  // namespace

TEST(ReplayE2E, AnAutoplayRunThroughEveryScreenReplaysIdentical) {
    testing_support::TempDir dir;
    const auto rec = dir.path() / "run.jsonl";
    const auto data = dir.path() / "data";
    // Enough levels for a boss level, the mini-game offers and what follows the
    // boss results; every screen player that autoplay has is part of the run, and
    // in a debug run the debug menu and the number pad are too.
    const Result played =
        Game("--headless --debug --autoplay 12 --seed 7 --data-dir " + Quote(data) + " --record " + Quote(rec));
    ASSERT_EQ(played.exit, 0) << played.out;
    EXPECT_NE(played.out.find("debug: entered level"), std::string::npos) << played.out;

    std::string error;
    auto recording = eng::Recording::Read(rec, &error);
    ASSERT_TRUE(recording) << error;
    ASSERT_FALSE(recording->checks.empty());
    ASSERT_TRUE(recording->checks.back().end);
    // The end check describes the store the run left on disk.
    auto saved = eng::SettingsStore::Open(data);
    EXPECT_EQ(eng::DigestStore(saved->Entries()), recording->checks.back().storeDigest);
    EXPECT_GE(recording->checks.size(), recording->frames.size() / eng::kRecordingCheckInterval);

    const Result replayed = Game("--headless --replay " + Quote(rec));
    EXPECT_EQ(replayed.exit, 0) << replayed.out;
    EXPECT_NE(replayed.out.find(Identical(*recording)), std::string::npos) << replayed.out;
}

class ReplayInProcess : public testing_support::HeadlessTest {};

TEST_F(ReplayInProcess, UnevenWindowLikeFrameTimesReplayHeadlessToTheSameStore) {
    testing_support::TempDir dir;
    const auto rec = dir.path() / "window.jsonl";
    eng::AppOptions o = testing_support::QuietOptions();
    o.inMemoryStore = false;
    o.dataDir = dir.path() / "data";
    o.recordPath = rec;
    o.version = content::kGameVersion;
    app.reset();
    app = std::make_unique<eng::Application>(o);
    ASSERT_TRUE(app->IsRecording()) << app->RecordError();
    content::RegisterGameContent();
    game::AutoPlayer* player = game::AutoPlayer::CreateAsleep();
    player->levelsToPlay = 2;
    std::vector<std::string> lines;
    player->print = [&](const std::string& l) { lines.push_back(l); };
    ASSERT_TRUE(app->Boot(content::kBootScene));
    player->gameObject()->SetActive(true);

    // Frame times as a busy window gives them: 5 to 45 ms, a hitch now and then,
    // and the app sent to the background and back twice.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> step(0.005f, 0.045f);
    for (int i = 0; i < 40000 && !app->QuitRequested(); ++i) {
        if (i == 900 || i == 2500) {
            app->HandleWindowEvent(eng::WindowEvent::Paused);
            app->HandleWindowEvent(eng::WindowEvent::Resumed);
        }
        app->RunFrame(i % 400 == 399 ? 0.4f : step(rng));
    }
    ASSERT_TRUE(player->Done() && !player->Failed()) << (lines.empty() ? "" : lines.back());
    const uint64_t digest = eng::DigestStore(app->store().Entries());
    app->Shutdown();
    app.reset();

    std::string error;
    auto recording = eng::Recording::Read(rec, &error);
    ASSERT_TRUE(recording) << error;
    const std::string text = ReadFile(rec);
    EXPECT_NE(text.find("\"app\":[\"paused\",\"resumed\"]"), std::string::npos);
    EXPECT_NE(text.find("\n0.4\n"), std::string::npos);

    const Result replayed = Game("--headless --replay " + Quote(rec));
    EXPECT_EQ(replayed.exit, 0) << replayed.out;
    EXPECT_NE(replayed.out.find(Identical(*recording)), std::string::npos) << replayed.out;
    EXPECT_EQ(recording->checks.back().storeDigest, digest);
}

TEST(ReplayE2E, EditedRecordingsReplayOrAreRefusedClearly) {
    testing_support::TempDir dir;
    const auto rec = dir.path() / "short.jsonl";
    const Result made = Game("--headless --frames 130 --data-dir " + Quote(dir.path() / "data") + " --record " + Quote(rec));
    ASSERT_EQ(made.exit, 0) << made.out;
    const std::string text = ReadFile(rec);
    const size_t headerEnd = text.find('\n') + 1;
    // The header, the first 60 frames and their check: 62 lines.
    size_t cut = 0;
    for (int i = 0; i < 62; ++i) cut = text.find('\n', cut) + 1;
    ASSERT_NE(text.substr(0, cut).find("{\"check\":60,"), std::string::npos);

    auto replace = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        const size_t at = t.find(from);
        return at == std::string::npos ? std::string() : t.replace(at, from.size(), to);
    };
    const std::string version = content::kGameVersion;
    const std::string versionField = "\"version\":\"" + version + "\"";
    const std::string versionSays = "was recorded by version 0.0.1; this is version " + version;
    struct Case {
        const char* name;
        std::string text;
        int exit;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"cut after a check", text.substr(0, cut), 0,
         {"replay: identical, 60 frames", "no end check; compared up to frame 60"}},
        {"another starting store", replace("\"store\":[]", "\"store\":[[\"HAVE_POINT\",\"int\",5000]]"), 1,
         {"replay: differs at frame 60", "store PREV_HAVE_POINT: recorded int 0, replayed int 5000"}},
        {"a damaged frame", text.substr(0, headerEnd) + "0.016666668\n{\"dt\":0.0166,\"in\":[[\"down\"\n", 2,
         {"crushline: --replay: ", "line 3: not valid JSON"}},
        {"another version", replace(versionField, "\"version\":\"0.0.1\""), 2, {versionSays}},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.text.empty()) << c.name;
        const auto file = dir.path() / "edited.jsonl";
        WriteFile(file, c.text);
        const Result r = Game("--headless --replay " + Quote(file));
        EXPECT_EQ(r.exit, c.exit) << c.name << "\n" << r.out;
        for (const std::string& s : c.says) EXPECT_NE(r.out.find(s), std::string::npos) << c.name << "\n" << r.out;
    }
}
