// A random campaign against what the game reads from its save store: every key the
// game reads (found by watching a normal run, plus the keys only rarer paths read)
// gets a random value of a random kind (the ends of the int range, huge and tiny
// floats, broken lists, long texts), and the game boots and plays levels on it
// through the touch path. Nothing may crash or trip the sanitizers; a value the
// game cannot use is clamped where it is used.
//
// A short campaign runs with the tests; CRUSHLINE_FUZZ_SECONDS=60 plays saves for a
// minute (under the sanitizer build, for a real search).
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/World.h"
#include "game/core/StateBaseClass.h"
#include "game/debug/AutoPlayer.h"
#include "game/flow/SceneManager.h"
#include "game/stage/MainScene.h"
#include "support/Headless.h"

namespace {

// The keys a run reads, noted as it reads them.
class KeyWatcher : public eng::SettingsStore {
public:
    explicit KeyWatcher(eng::SettingsStore& inner) : inner_(inner) {}
    bool HasKey(std::string_view k) const override { return Note(k), inner_.HasKey(k); }
    int GetInt(std::string_view k, int d) const override { return Note(k), inner_.GetInt(k, d); }
    float GetFloat(std::string_view k, float d) const override { return Note(k), inner_.GetFloat(k, d); }
    std::string GetString(std::string_view k, std::string_view d) const override { return Note(k), inner_.GetString(k, d); }
    void SetInt(std::string_view k, int v) override { inner_.SetInt(k, v); }
    void SetFloat(std::string_view k, float v) override { inner_.SetFloat(k, v); }
    void SetString(std::string_view k, std::string_view v) override { inner_.SetString(k, v); }
    void DeleteKey(std::string_view k) override { inner_.DeleteKey(k); }
    void DeleteAll() override { inner_.DeleteAll(); }
    std::vector<eng::PrefEntry> Entries() const override { return inner_.Entries(); }
    bool Save() override { return inner_.Save(); }
    const std::filesystem::path& Path() const override { return inner_.Path(); }
    const std::string& OpenMessage() const override { return inner_.OpenMessage(); }

    mutable std::set<std::string, std::less<>> keys;

private:
    void Note(std::string_view k) const { keys.emplace(k); }
    eng::SettingsStore& inner_;
};

class StoreFuzz : public testing_support::HeadlessTest {
protected:
    // Boots the game on the current store and plays up to `levels` levels.
    void BootAndPlay(int levels) {
        content::RegisterGameContent();
        ASSERT_TRUE(app->Boot(content::kBootScene));
        auto* player = eng::GameObject::Create("AutoPlayer")->AddComponent<game::AutoPlayer>();
        player->levelsToPlay = levels;
        player->quitWhenDone = false;
        player->levelTimeout = 60;
        player->print = [](const std::string&) {};
        // A save this strange may keep the player from finishing; it must not keep
        // the game from running.
        app->RunUntil([player] { return player->Done(); }, 60 * 60 * 3);
    }

    void Fresh() {
        app.reset();
        game::StateBaseClass::mPauseFlg = game::StateBaseClass::NONE;
        app = std::make_unique<eng::Application>(testing_support::QuietOptions());
    }
};

struct Mutant {
    std::mt19937 rng;
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    void Write(const std::string& key) {
        static const int ints[] = {INT_MIN, INT_MIN + 1, -100000, -2, -1, 0, 1, 2, 4, 5, 19, 20, 21, 37, 38, 99,
                                   99999, 100000, 9999999, 10000000, INT_MAX - 1, INT_MAX};
        static const float floats[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 1e-40f, 1e30f, -1e30f,
                                       std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
        switch (Pick(4)) {
            case 0:
            case 1: eng::Prefs::SetInt(key, Pick(3) ? ints[Pick(std::size(ints))] : static_cast<int>(rng())); break;
            case 2: eng::Prefs::SetFloat(key, floats[Pick(std::size(floats))]); break;
            default: eng::Prefs::SetString(key, Text()); break;
        }
    }

    std::string Text() {
        switch (Pick(6)) {
            case 0: return "";
            case 1: return "-2147483648|2147483647|99999999999|-1|";
            case 2: return std::string(static_cast<size_t>(Pick(5000)), static_cast<char>('|' - Pick(2) * 60));
            case 3: {
                std::string s;
                for (int i = Pick(40); i > 0; --i) s += std::to_string(Pick(60) - 20) + "|";
                return s;
            }
            case 4: return "||x|1e400|NaN|\xff\xfe";
            default: return std::to_string(Pick(100));
        }
    }
};

double CampaignSeconds() {
    const char* s = std::getenv("CRUSHLINE_FUZZ_SECONDS");
    return s ? std::atof(s) : 0.0;
}

}  // namespace

TEST_F(StoreFuzz, RandomValuesInEveryKeyTheGameReadsArePlayedWithoutAFault) {
    // The keys a normal run reads, and those that only rarer paths read.
    std::set<std::string, std::less<>> keys = {
        "PREF_IS_RECORD_VIDEO", "PREF_IS_SHOW_UI", "PREF_DEBUG_OBJECT_NO", "IN_GAME_DAYS",
        "NUMBER_OF_REMAINING_CUSTOMERS", "PREF_TREASURE_GAUGE", "PREF_TREASURE_INDEX", "PREF_PLAY_TUTORIAL",
        "PLAY_MINIGAME_LEVEL", "SELECT_MINIGAME", "PREF_PLAYER_NAME", "PREF_PLAYER_COUNTRY", "PREF_OPEN_PROFILE"};
    {
        KeyWatcher watcher(app->store());
        eng::Prefs::SetCurrent(&watcher);
        BootAndPlay(2);
        eng::Prefs::SetCurrent(&app->store());
        keys.insert(watcher.keys.begin(), watcher.keys.end());
    }
    ASSERT_GT(keys.size(), 40u) << "the watched run read too little to stand for the game";
    RecordProperty("keys", static_cast<int>(keys.size()));

    const double seconds = CampaignSeconds();
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    Mutant m{std::mt19937(4242)};
    int saves = 0;
    for (; seconds > 0 ? std::chrono::steady_clock::now() < until : saves < 4; ++saves) {
        SCOPED_TRACE("save " + std::to_string(saves));
        Fresh();
        // Most keys strange at once, or a few strange among sound values.
        const bool most = m.Pick(2) == 0;
        for (const std::string& key : keys)
            if (most ? m.Pick(4) != 0 : m.Pick(8) == 0) m.Write(key);
        BootAndPlay(2);
        ASSERT_NE(eng::FindObjectOfType<game::MainScene>(), nullptr) << "the game did not come up";
    }
    RecordProperty("saves", saves);
}
