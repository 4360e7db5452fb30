// The main stage played headless through the real touch path, with the real
// settings store in a temporary folder: what a level pays, boss levels, the
// loop order, retries, controls that start no stroke, one HP per stroke and the
// star rule when two objects break at once.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/Settings.h"
#include "content/stage/StageDataFile.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UICamera.h"
#include "game/core/AudioManager.h"
#include "game/core/StateBaseClass.h"
#include "game/debug/DebugManager.h"
#include "engine/input/Input.h"
#include "game/debug/AutoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneManager.h"
#include "game/flow/TitleScene.h"
#include "game/save/GameSaveData.h"
#include "game/stage/BGListManager.h"
#include "game/stage/ControllerManager.h"
#include "game/stage/CrushObject.h"
#include "game/stage/CrusherScript.h"
#include "game/stage/MainScene.h"
#include "game/stage/ResultCoin.h"
#include "game/stage/ResultManager.h"
#include "game/stage/StageData.h"
#include "game/stage/StageManager.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/ToastManager.h"
#include "support/GameBoot.h"
#include "support/Headless.h"
#include "support/SaveRecorder.h"

using namespace game;
using eng::GameObject;

namespace {

std::string TextOf(const eng::Ref<eng::Component>& c) {
    auto* t = dynamic_cast<eng::Texted*>(c.Get());
    return t ? t->GetText() : "";
}

std::string SlotSprite(const eng::Ref<eng::Sprite>& star) {
    eng::Transform* parent = star->transform()->Parent();
    auto* slot = parent ? parent->gameObject()->GetComponent<eng::Sprite>() : nullptr;
    return slot ? slot->SpriteName() : "";
}

// Counts the crusher's contacts with one object.
class ContactProbe : public eng::Behaviour {
public:
    int contacts = 0;
    void OnTriggerEnter(eng::Collider* other) override {
        if (other && other->gameObject()->CompareTag(CrushObject::CRUSHER_TAG)) contacts++;
    }
};

class StageE2E : public testing_support::HeadlessTest {
protected:
    void TearDown() override {
        HeadlessTest::TearDown();
        // Back to the shipped stages for the next test.
        std::string error;
        content::level::LoadStageContent(&error);
    }

    // A fresh application on the temp folder's store; `save` writes the saved
    // state the player comes back with.
    void Boot(const std::function<void()>& save = {}) {
        // Today's daily gift is taken: the autoplayer would otherwise claim it
        // first, and leaving the gift window prepares the level again.
        testing_support::BootGameToTitle(app, dir.path(), [save] {
            eng::Prefs::SetString("PREF_NEXT_PRESENT_DAY_TIME", "2999/01/01 00:00:00");
            if (save) save();
        });
        if (::testing::Test::HasFatalFailure()) return;
        main = MainScene::Instance();
        ASSERT_NE(main, nullptr);
        ASSERT_NE(ControllerManager::Instance()->CrusherObj(), nullptr) << "no crusher was placed";
    }

    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    // A finger down and up on an interface object, as a player taps it.
    void Tap(const GameObject* target) {
        ASSERT_NE(target, nullptr);
        const eng::Vector3 w = target->transform()->Position();
        TapAt({w.x, w.y});
    }
    void TapAt(eng::Vector2 interfacePoint) {
        const eng::Vector3 s = eng::UICamera::Find()->camera()->WorldToScreenPoint({interfacePoint.x, interfacePoint.y, 0});
        eng::InputScript::BeginTouch(++finger, {s.x, s.y});
        Frames(1);
        eng::InputScript::EndTouch(finger);
        Frames(1);
    }
    void TapBelt() { TapAt({375, 760}); }

    // Through the title screen object's play button when it greets the player
    // (the first level of a run), else the stage's own: one tap either way.
    void StartLevel() {
        TitleScene* title = eng::FindObjectOfType<TitleScene>();
        ASSERT_NE(title, nullptr);
        if (title->rootObj->activeInHierarchy())
            Tap(title->rootObj->transform()->Find("PlayButton")->gameObject());
        else
            Tap(main->startButton.Get());
        Seconds(0.5f);
        ASSERT_EQ(GameManager::Instance()->CurrentState(), GameManager::MAIN);
    }

    AutoPlayer* Player(int levels, std::vector<int> letThrough = {}) {
        auto* p = GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
        p->levelsToPlay = levels;
        p->missChance = 0;
        p->letThrough = std::move(letThrough);
        p->quitWhenDone = false;
        p->print = [this](const std::string& line) { lines.push_back(line); };
        return p;
    }
    void PlayOut(AutoPlayer* p) {
        ASSERT_TRUE(app->RunUntil([p] { return p->Done(); }, 60 * 60 * 5));
        ASSERT_FALSE(p->Failed()) << (lines.empty() ? "" : lines.back());
    }

    std::vector<std::string> Analytics() const {
        std::vector<std::string> out;
        std::ifstream in(dir.path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    static bool Has(const std::vector<std::string>& events, const std::string& event, int level) {
        for (const auto& e : events) {
            auto j = nlohmann::json::parse(e);
            if (j["event"] == event && j["level"] == level) return true;
        }
        return false;
    }

    StageData* Stage() const { return StageManager::Instance()->StageObj(); }
    eng::Bounds Head() const {
        CrusherScript* c = ControllerManager::Instance()->CrusherObj();
        for (eng::Collider* col : c->gameObject()->GetComponentsInChildren<eng::Collider>())
            if (col->isTrigger && col->gameObject()->CompareTag(CrushObject::CRUSHER_TAG)) return col->bounds();
        return {};
    }

    testing_support::TempDir dir;
    MainScene* main = nullptr;
    int finger = 100;
    std::vector<std::string> lines;
};

TEST_F(StageE2E, ALevelPlayedByTapsPaysTheCoinsAndStarsItEarned) {
    Boot();
    EXPECT_EQ(GameSaveData::GetHavePoint(), 0);
    // Eight of ten broken: one star, thirty coins.
    AutoPlayer* p = Player(1, {8, 9});
    PlayOut(p);
    ASSERT_EQ(p->Records().size(), 1u);
    EXPECT_EQ(p->Records()[0].broken, 8);
    EXPECT_EQ(p->Records()[0].stars, 1);
    EXPECT_EQ(p->Records()[0].coinsPaid, 30);
    EXPECT_EQ(GameSaveData::GetHavePoint(), 30);
    EXPECT_EQ(GameSaveData::GetHighLevel(), 2);

    // Level 2 broken whole: the perfect result, three stars at 0.2, 0.4 and 0.6 s.
    ASSERT_EQ(GameManager::Instance()->CurrentState(), GameManager::TITLE);
    StartLevel();
    ResultManager* result = ResultManager::Instance();
    // The bar's figure follows the breaks from a fresh 0% (not level 1's 80%).
    EXPECT_EQ(TextOf(main->progressText), "0%");
    std::vector<std::string> figures;
    for (int f = 0; f < 60 * 40 && GameManager::Instance()->CurrentState() == GameManager::MAIN; ++f) {
        const std::string shown = TextOf(main->progressText);
        if (figures.empty() || figures.back() != shown) figures.push_back(shown);
        const eng::Bounds h = Head();
        bool under = false;
        for (auto& o : Stage()->ObjectList()) {
            const eng::Bounds b = o->boxCollider->bounds();
            under |= o->HP() > 0 && b.max().z + 0.3f > h.min().z && b.min().z < h.max().z;
        }
        if (under && ControllerManager::Instance()->CurrentState() == ControllerManager::IDLE)
            TapBelt();
        else
            Frames(1);
    }
    ASSERT_EQ(GameManager::Instance()->CurrentState(), GameManager::RESULT);
    EXPECT_EQ(figures.front(), "0%");
    EXPECT_EQ(figures.back(), "100%");
    EXPECT_GE(figures.size(), 5u);
    EXPECT_EQ(main->CurrentClearType, MainScene::PER_100);
    EXPECT_TRUE(result->perfectSprite->gameObject()->activeSelf());
    EXPECT_FALSE(result->resultSprite->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(result->getPoint), "+100");
    Seconds(0.3f);
    EXPECT_EQ(SlotSprite(result->starSprites[0]), "rank_star");
    EXPECT_EQ(SlotSprite(result->starSprites[1]), "rank_star_none");
    Seconds(0.35f);
    EXPECT_EQ(SlotSprite(result->starSprites[2]), "rank_star");
    for (auto& c : result->confettiEffectList) EXPECT_TRUE(c->gameObject()->activeSelf());
    Seconds(0.8f);  // the coins have spread out
    EXPECT_EQ(result->resultCoin->ShownCount(), 10);
    Tap(result->nextButton.Get());
    // The treasure gauge comes between; unfilled, it returns to the title by itself.
    Seconds(2.6f);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::TITLE);
    EXPECT_EQ(TextOf(main->levelText), "Level 3");

    const auto events = Analytics();
    EXPECT_TRUE(Has(events, "level_started", 1) && Has(events, "level_completed", 1));
    EXPECT_TRUE(Has(events, "level_completed", 2));
    // Kept across a restart.
    Boot();
    EXPECT_EQ(GameSaveData::GetHavePoint(), 130);
    EXPECT_EQ(GameSaveData::GetHighLevel(), 3);
}

TEST_F(StageE2E, LevelFiveOfTwentyStagesIsABossLevelOnStageFour) {
    Boot([] {
        GameSaveData::SetHighLevel(5, false);
        GameSaveData::SetPrevHighLevel(4, false);
        GameSaveData::SetPrevLoopNo(0);
    });
    EXPECT_TRUE(main->IsBoss());
    EXPECT_EQ(TextOf(main->levelText), "Boss Level");
    EXPECT_EQ(main->selectStageNo, 4);
    EXPECT_EQ(main->backGroundName, BGListManager::Instance()->GetBossMaterial(0));
    EXPECT_NE(Stage()->GoalObj()->name().find("BossGoal"), std::string::npos);
    EXPECT_EQ(main->continueButton->transform()->LocalPosition().y, -300.0f);
}

TEST_F(StageE2E, LevelTwentyOnePlaysTheFirstOfAFreshShuffleOfTheSixteenOthers) {
    Boot([] {
        GameSaveData::SetHighLevel(21, false);
        GameSaveData::SetPrevHighLevel(20, false);
        GameSaveData::SetPrevLoopNo(0);
        GameSaveData::SetPlayMiniGameLevel(20);  // no mini-game offer in the way
    });
    EXPECT_FALSE(main->IsBoss());
    const std::vector<int> order = main->randomObjectNoList;
    ASSERT_EQ(order.size(), 16u);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 16u);
    for (int n : order) EXPECT_NE((n + 1) % 5, 0) << n;
    EXPECT_EQ(main->selectStageNo, order[0]);

    // Cleared: the order loses its first entry, and level 22 plays the next one.
    PlayOut(Player(1));
    const std::vector<int> saved = GameSaveData::GetRandomObjectNoArray();
    EXPECT_EQ(saved, std::vector<int>(order.begin() + 1, order.end()));
    EXPECT_EQ(GameSaveData::GetPrevLoopNo(), 1);
    EXPECT_EQ(main->selectStageNo, order[1]);
}

// The keys one result writes.
const std::vector<std::string> kResultKeys = {"HAVE_POINT", "PREF_HIGH_LEVEL", "PREF_PREV_HIGH_LEVEL",
                                              "PREF_PREV_LOOP_NO", "PREF_RANDOM_OBJECT_NO_ARRAY", "IN_GAME_DAYS"};

TEST_F(StageE2E, EachResultReachesTheDiskInOneSaveWithWhatIsLeftOfTheLoop) {
    std::unique_ptr<testing_support::SaveRecorder> recorder;
    Boot([&] {
        GameSaveData::SetHighLevel(21, false);
        GameSaveData::SetPrevHighLevel(20, false);
        GameSaveData::SetPrevLoopNo(0);
        // Everything the skin shop sells is owned: only results move these keys.
        for (int n = 1; n <= 12; ++n) GameSaveData::SetUnlockCrusher(n, false);
        for (int n = 1; n <= 4; ++n) GameSaveData::SetUnlockBG(n, false);
        // No mini-game in these five levels: its pay would be a state of its own.
        GameSaveData::SetPlayMiniGameLevel(25);
        recorder = std::make_unique<testing_support::SaveRecorder>(app->store(), kResultKeys);
        eng::Prefs::SetCurrent(recorder.get());
    });
    // Levels 21 to 25 of the second loop; 25 is a boss level, whose result also
    // starts the car-wash shop's next day.
    AutoPlayer* player = Player(5);
    PlayOut(player);
    eng::Prefs::SetCurrent(&app->store());

    // Between any two saves either nothing of a result moved or all of it did: one
    // saved state per level.
    std::map<int, std::vector<std::string>> stateOfLevel;
    for (const auto& saved : recorder->saves) {
        const int level = std::stoi(saved[1]);
        auto [it, fresh] = stateOfLevel.emplace(level, saved);
        EXPECT_EQ(it->second, saved) << "level " << level << " was saved in more than one state";
    }
    EXPECT_EQ(stateOfLevel.size(), 6u);
    ASSERT_EQ(player->Records().size(), 5u);
    EXPECT_NE(stateOfLevel[25][5], stateOfLevel[26][5]) << "the boss result did not start the next shop day";

    // The order saved with each level holds none of the stages this loop has played.
    std::vector<int> played;
    for (const auto& r : player->Records()) {
        if (!r.boss) played.push_back(r.stage);
        if (r.level == 25) break;
        // "<int>|<string>": the order is the string, its stages joined by '|'.
        std::stringstream order(stateOfLevel[r.level + 1][4]);
        std::set<int> left;
        std::string item;
        std::getline(order, item, '|');
        while (std::getline(order, item, '|')) left.insert(std::stoi(item));
        EXPECT_FALSE(left.empty()) << "level " << r.level + 1;
        for (int stage : played)
            EXPECT_EQ(left.count(stage), 0u) << "level " << r.level + 1 << " could replay stage " << stage;
    }
}

// A disk that refuses the result's save: the player is told, the game plays on
// with the coins it holds, the line does not claim a save, and the next save that
// the disk takes brings the whole result in.
TEST_F(StageE2E, AResultTheDiskRefusesIsToldAndLandsWithTheNextSave) {
    std::unique_ptr<testing_support::SaveRecorder> recorder;
    Boot([&] {
        recorder = std::make_unique<testing_support::SaveRecorder>(app->store(), kResultKeys);
        eng::Prefs::SetCurrent(recorder.get());
    });
    auto toastText = [] { return TextOf(ToastManager::Instance()->mToastText); };
    auto onDisk = [this](const char* key) {
        auto check = eng::SettingsStore::Open(dir.path());
        return check->GetInt(key, -1);
    };
    recorder->failSaves = true;
    PlayOut(Player(1));
    // The level's line and the summary; the profile and the treasure speak too,
    // and claim no save either.
    std::vector<std::string> levelLines;
    for (const std::string& line : lines) {
        if (line.rfind("level ", 0) == 0) levelLines.push_back(line);
        if (line.rfind("treasure: ", 0) == 0) {
            EXPECT_NE(line.find("(not saved)"), std::string::npos) << line;
        }
    }
    ASSERT_EQ(levelLines.size(), 1u);
    EXPECT_NE(levelLines[0].find("(not saved)"), std::string::npos) << levelLines[0];
    EXPECT_EQ(toastText(), SaveNotice::FAILED_TEXT);
    EXPECT_EQ(GameSaveData::GetHighLevel(), 2) << "the game plays on with what it holds";
    EXPECT_EQ(onDisk("PREF_HIGH_LEVEL"), -1);

    recorder->failSaves = false;
    StartLevel();
    Tap(main->retryButton.Get());  // back to the title, which saves
    Seconds(2.5f);
    EXPECT_EQ(toastText(), SaveNotice::SAVED_TEXT);
    EXPECT_EQ(onDisk("PREF_HIGH_LEVEL"), 2);
    EXPECT_EQ(onDisk("HAVE_POINT"), GameSaveData::GetHavePoint());
    eng::Prefs::SetCurrent(&app->store());
}

// Autoplay aims every crusher where it strikes: the swinging ones (6, 24, 32) rest
// off to the side of where they hit, and used to be aimed at their rest pose.
TEST_F(StageE2E, AutoplayAimsEachCrusherWhereItStrikes) {
    for (int crusher : {0, 6, 24, 32}) {
        SCOPED_TRACE("crusher " + std::to_string(crusher));
        Boot([crusher] {
            GameSaveData::SetUnlockCrusher(crusher, false);
            GameSaveData::SetSelectCrusherNo(crusher);
        });
        ASSERT_EQ(GameSaveData::GetSelectCrusherNo(), crusher);
        AutoPlayer* player = Player(1);
        PlayOut(player);
        ASSERT_EQ(player->Records().size(), 1u);
        EXPECT_EQ(player->Records()[0].broken, player->Records()[0].total);
        app.reset();
        std::filesystem::remove_all(dir.path() / "crushline.db");
    }
}

// "TAP TO START": a tap on the greeting that lands on no control starts the level
// at once, with the button sound; the title's PLAY does the same in one tap.
TEST_F(StageE2E, ATapAnywhereOnTheGreetingStartsTheLevelInOneGo) {
    for (bool onPlay : {false, true}) {
        SCOPED_TRACE(onPlay ? "PLAY" : "anywhere");
        Boot();
        TitleScene* title = eng::FindObjectOfType<TitleScene>();
        ASSERT_TRUE(title->rootObj->activeInHierarchy());
        if (onPlay)
            Tap(title->rootObj->transform()->Find("PlayButton")->gameObject());
        else
            TapAt({375, 800});
        GameManager* gm = GameManager::Instance();
        ASSERT_TRUE(app->RunUntil([gm] { return gm->CurrentState() == GameManager::MAIN; }, 60));
        EXPECT_EQ(gm->PrevState(), GameManager::START);
        Frames(1);  // sounds start on the frame after the call
        EXPECT_TRUE(AudioManager::Instance()->IsSePlaying(AudioManager::SE_INDEX::BUTTON_COMMON));
        EXPECT_FALSE(title->rootObj->activeInHierarchy());
        EXPECT_FALSE(main->titleObj->activeInHierarchy());
        EXPECT_TRUE(main->IsCanOperate());
        EXPECT_TRUE(Has(Analytics(), "level_started", 1));
        app.reset();
        std::filesystem::remove_all(dir.path() / "analytics.jsonl");
    }
}

TEST_F(StageE2E, ARetryReportsAFailedLevelAndPreparesItAgain) {
    Boot();
    StartLevel();
    Seconds(1.0f);
    ASSERT_TRUE(main->retryButton->activeSelf());
    Tap(main->retryButton.Get());
    Seconds(0.5f);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::TITLE);
    EXPECT_EQ(GameSaveData::GetHighLevel(), 1);
    EXPECT_TRUE(Has(Analytics(), "level_failed", 1));
    EXPECT_FALSE(Has(Analytics(), "level_completed", 1));
}

TEST_F(StageE2E, TapsOnControlsStartNoStrokeAndTapsDuringAStrokeAreDropped) {
    Boot();
    ControllerManager* controls = ControllerManager::Instance();
    StartLevel();  // the play button's touches
    EXPECT_EQ(controls->StrokeCount(), 0);
    // Five taps within one stroke of 0.35 s: one stroke.
    for (int i = 0; i < 5; ++i) TapBelt();
    EXPECT_EQ(controls->StrokeCount(), 1);
    Seconds(0.5f);
    EXPECT_EQ(controls->CurrentState(), ControllerManager::IDLE);
    // The stroke hit nothing: the combo ends when the crusher is back up.
    EXPECT_EQ(main->comboCount, 0);
    Tap(main->retryButton.Get());
    EXPECT_EQ(controls->StrokeCount(), 1);
}

TEST_F(StageE2E, AnObjectTouchedTwiceInOneStrokeLosesOneHP) {
    // Level 3 plays "Glass aisle", whose fifth object is a crate of two steps.
    Boot([] {
        GameSaveData::SetHighLevel(3, false);
        GameSaveData::SetPrevHighLevel(2, false);
    });
    CrushObject* crate = Stage()->ObjectList()[4].Get();
    ASSERT_EQ(crate->MaxHP(), 2);
    auto* probe = crate->gameObject()->AddComponent<ContactProbe>();
    // A second striking face on the crusher, where the first one is: two contacts a stroke.
    CrusherScript* crusher = ControllerManager::Instance()->CrusherObj();
    eng::BoxCollider* face = nullptr;
    for (auto* c : crusher->gameObject()->GetComponentsInChildren<eng::BoxCollider>())
        if (c->isTrigger && c->gameObject()->CompareTag(CrushObject::CRUSHER_TAG)) face = c;
    ASSERT_NE(face, nullptr);
    GameObject* twin = GameObject::Create("TwinFace", face->transform());
    twin->SetTag(CrushObject::CRUSHER_TAG);
    auto* twinBox = twin->AddComponent<eng::BoxCollider>();
    twinBox->isTrigger = true;
    twinBox->size = face->size;
    twinBox->center = face->center;

    StartLevel();
    for (int f = 0; f < 60 * 20; ++f) {
        const eng::Bounds b = crate->boxCollider->bounds(), h = Head();
        if (b.max().z + 0.3f > h.min().z && b.min().z < h.max().z) break;
        Frames(1);
    }
    TapBelt();
    Seconds(0.45f);
    EXPECT_EQ(probe->contacts, 2);
    EXPECT_EQ(crate->HP(), 1);
    // One hit on the crate, and one on each neighbour the same stroke reached.
    int others = 0;
    for (auto& o : Stage()->ObjectList()) others += o.Get() != crate && o->HP() < o->MaxHP() ? 1 : 0;
    EXPECT_EQ(main->comboCount, 1 + others);
    EXPECT_NEAR(crate->obj->transform()->LocalScale().y, crate->DefaultScale() * 0.55f, 1e-4f);
}

TEST_F(StageE2E, TwoObjectsBreakingInOneFrameAcrossEightyPercentGiveNoStar) {
    // The first stage with its eighth and ninth objects abreast: two crates of
    // one height, squarely side by side, so the crusher meets both at once.
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(std::filesystem::path(content::DataDir()) / "stages.json"));
    auto& row = doc["stages"][0]["objects"];
    row[8]["z"] = row[7]["z"];
    row[7]["kind"] = row[8]["kind"] = "crate";
    row[7]["x"] = -0.45;
    row[8]["x"] = 0.45;
    row[7]["heading"] = row[8]["heading"] = 0;
    std::ofstream(dir.path() / "stages.json") << doc.dump();
    std::string error;
    ASSERT_TRUE(content::level::LoadStageContentFrom(dir.path() / "stages.json", &error)) << error;

    Boot();
    AutoPlayer* p = Player(1);
    std::vector<int> broken;
    ASSERT_TRUE(app->RunUntil(
        [&] {
            if (main->maxObjectNum > 0 && GameManager::Instance()->CurrentState() == GameManager::MAIN)
                if (broken.empty() || broken.back() != Stage()->GetDestroyObjNum()) broken.push_back(Stage()->GetDestroyObjNum());
            return p->Done();
        },
        60 * 60));
    // Seven, then nine in the same frame, then ten.
    EXPECT_NE(std::find(broken.begin(), broken.end(), 7), broken.end());
    EXPECT_EQ(std::find(broken.begin(), broken.end(), 8), broken.end());
    EXPECT_EQ(broken.back(), 10);
    ASSERT_EQ(p->Records().size(), 1u);
    EXPECT_EQ(p->Records()[0].stars, 0);
    EXPECT_EQ(p->Records()[0].coinsPaid, 10);
}

}  // namespace

namespace {

TEST_F(StageE2E, DevelopmentKeysActOnlyInADebugRun) {
    Boot();
    StartLevel();
    // A player's keyboard: C does nothing.
    eng::InputScript::TapKey(eng::KeyCode::C);
    Frames(3);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::MAIN);

    struct DebugRun {
        DebugRun() {
            DebugManager::SetDebug(true);
            eng::Input::SetDevelopmentKeysEnabled(true);
        }
        ~DebugRun() {
            DebugManager::SetDebug(false);
            eng::Input::SetDevelopmentKeysEnabled(false);
        }
    } debugRun;
    eng::InputScript::TapKey(eng::KeyCode::C);
    Frames(3);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::RESULT);
    EXPECT_EQ(ResultManager::Instance()->getPointNum, 100);
    eng::InputScript::TapKey(eng::KeyCode::R);
    Frames(3);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::TITLE);
    eng::InputScript::TapKey(eng::KeyCode::S);
    Frames(3);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::SKIN_SELECT);
}

}  // namespace

namespace {

TEST_F(StageE2E, MetalRingsOnItsFirstHitAndCrashesOnItsBreakingHit) {
    // Level 4 plays "Tin town", whose fifth object is a drum of two steps.
    Boot([] {
        GameSaveData::SetHighLevel(4, false);
        GameSaveData::SetPrevHighLevel(3, false);
        GameSaveData::SetPlayMiniGameLevel(3);  // no mini-game offer in the way
    });
    CrushObject* drum = Stage()->ObjectList()[4].Get();
    ASSERT_EQ(drum->type, CrushObject::METAL);
    ASSERT_EQ(drum->MaxHP(), 2);
    AudioManager* audio = AudioManager::Instance();
    auto channel = [audio](AudioManager::SE_INDEX se) { return bool(audio->mSeObjs[static_cast<int>(se)]); };
    StartLevel();
    auto strikeWhenUnder = [&] {
        for (int f = 0; f < 60 * 20; ++f) {
            const eng::Bounds b = drum->boxCollider->bounds(), h = Head();
            if (b.max().z + 0.3f > h.min().z && b.min().z < h.max().z) break;
            Frames(1);
        }
        TapBelt();
        Seconds(0.4f);
    };
    strikeWhenUnder();
    EXPECT_EQ(drum->HP(), 1);
    EXPECT_TRUE(channel(AudioManager::SE_INDEX::CRUSH_METAL));
    EXPECT_FALSE(channel(AudioManager::SE_INDEX::CRUSH_HEAVY_METAL));
    strikeWhenUnder();
    EXPECT_EQ(drum->HP(), 0);
    EXPECT_TRUE(channel(AudioManager::SE_INDEX::CRUSH_HEAVY_METAL));
    // Broken: the body is gone and its pieces are out on the belt.
    EXPECT_FALSE(drum->obj->activeSelf());
    int out = 0;
    for (auto& piece : drum->brokenObjects) out += piece && piece->gameObject()->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(out, static_cast<int>(drum->brokenObjects.size()));
}

}  // namespace
