// The boot scene's SDK wrapper: the loading label, the ready hand-over to the
// game scene, the interstitial gate and the level events a tester can read in
// analytics.jsonl.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/Settings.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Texted.h"
#include "engine/scene/World.h"
#include "game/flow/AdManager.h"
#include "game/flow/Veltrano.h"
#include "game/save/GameSaveData.h"
#include "support/Headless.h"

using namespace game;
using eng::GameObject;

namespace {

// Stands in for a text widget and keeps the history of what it showed, so a test can compare a
// whole animation with one list.
class Words : public eng::Component, public eng::Texted {
public:
    const std::string& GetText() const override { return text; }
    void SetText(const std::string& t) override {
        // Setting the same text again adds no entry, so the history holds changes and not calls.
        // The list does not depend on how many frames a label stays up.
        if (changes.empty() || changes.back() != t) changes.push_back(t);
        text = t;
    }
    std::string text;
    std::vector<std::string> changes;
};

class VeltranoTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The wrapper loads this scene by name once the SDK is ready, so it has to be registered
        // before Boot() runs any frames.
        eng::Scenes::Register("Scene_Game", [] { GameObject::Create("GameRoot"); });
    }
    void TearDown() override {
        // Tests set publisher_ready_delay here; clearing it keeps the delay from leaking into the
        // next test.
        eng::Settings::Clear();
        HeadlessTest::TearDown();
    }
    // Loads the boot scene from a builder that runs inside LoadSceneNow, so words is valid as soon
    // as this returns. The builder captures this, so it must not be run after the fixture is gone.
    Veltrano* Boot() {
        eng::Scenes::Register("Scene_Loading", [this] {
            world().BeginAwakeBatch();
            GameObject* go = GameObject::Create("Veltrano");
            words = GameObject::Create("LoadingText")->AddComponent<Words>();
            auto* v = go->AddComponent<Veltrano>();
            v->loadingText = words;
            v->loadGauge = GameObject::Create("Gauge")->transform();
            world().EndAwakeBatch();
        });
        world().LoadSceneNow("Scene_Loading");
        return Veltrano::Instance();
    }
    Words* words = nullptr;
};

TEST_F(VeltranoTest, LabelCyclesUntilTheSdkIsReadyThenTheGameSceneLoads) {
    // At 60 frames a second the first 120 frames make 2.0 s, short of this delay, and 20 more make
    // about 2.33 s, which is past it. The values 1 and 20 seen before that are the ones in force
    // until the SDK answers; afterwards they are 3 and 15.
    eng::Settings::Set("publisher_ready_delay", "2.2");
    Veltrano* v = Boot();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->ABlevel, 1);
    EXPECT_FLOAT_EQ(v->defaultABcooldown, 20);
    EXPECT_FLOAT_EQ(v->loadGauge->LocalScale().x, 1);

    // A plain pointer could not be tested once the label is destroyed with its scene; the Ref
    // turns false instead.
    eng::Ref<Words> wordsRef = words;
    Frames(60 * 2);
    const std::vector<std::string> cycle{"Loading", "Loading.", "Loading..", "Loading...", "Loading"};
    EXPECT_EQ(words->changes, cycle);
    EXPECT_EQ(world().CurrentSceneName(), "Scene_Loading");

    Frames(20);
    EXPECT_EQ(world().CurrentSceneName(), "Scene_Game");
    ASSERT_EQ(Veltrano::Instance(), v);  // it survives the load
    EXPECT_EQ(v->ABlevel, 3);
    EXPECT_FLOAT_EQ(v->defaultABcooldown, 15);
    EXPECT_FLOAT_EQ(v->progressVal, 1);
    // The label belonged to the boot scene: it is gone, and the task with it.
    EXPECT_FALSE(wordsRef);
    // Leaves a waiting label task time to wake up, find its label gone and end.
    Frames(90);
    EXPECT_EQ(world().RunningTaskCount(), 0u);
}

TEST_F(VeltranoTest, InterstitialGateNeedsLevelAndCooldown) {
    eng::Settings::Set("publisher_ready_delay", "0");
    Veltrano* v = Boot();
    Frames(3);
    ASSERT_EQ(v->ABlevel, 3);
    GameObject::Create("AdManager")->AddComponent<AdManager>();
    AdManager* ads = AdManager::Instance();
    ASSERT_NE(ads, nullptr);

    // One condition fails at a time: level 2 with no cooldown left, then level 5 with 3 seconds
    // left. Both have to refuse.
    GameSaveData::SetHighLevel(2, false);
    v->ABcooldown = 0;
    EXPECT_FALSE(v->CanShowInterstitial());
    GameSaveData::SetHighLevel(5, false);
    v->ABcooldown = 3;
    EXPECT_FALSE(v->CanShowInterstitial());
    // Three seconds of frames and a few spare ones; the exact 0 shows that the countdown stops
    // there and does not go negative.
    Frames(60 * 3 + 5);
    EXPECT_FLOAT_EQ(v->ABcooldown, 0);
    EXPECT_TRUE(v->CanShowInterstitial());

    // CanShowInterstitial() is true by now, so these refusals depend on the level passed in. The
    // request count proves that no ad was asked for.
    for (int level : {3, 20}) EXPECT_FALSE(v->ResultInterstitialGate(level));
    EXPECT_EQ(ads->interstitialRequests, 0);
    EXPECT_TRUE(v->ResultInterstitialGate(4));
    EXPECT_EQ(ads->interstitialRequests, 1);
    // Nothing resets the cooldown after it ran out.
    EXPECT_TRUE(v->ResultInterstitialGate(6));
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
}

TEST(PublisherAnalytics, LevelEventsAreAppendedAsJsonLines) {
    testing_support::TempDir dir;
    eng::AppOptions o = testing_support::QuietOptions();
    // The events have to reach a real file, so the store is put on disk in the temporary folder.
    // dir is declared before app and therefore outlives it.
    o.inMemoryStore = false;
    o.dataDir = dir.path();
    eng::Application app(o);
    Veltrano* v = GameObject::Create("Veltrano")->AddComponent<Veltrano>();
    v->LevelEvent(Veltrano::STARTED, 7);
    v->LevelEvent(Veltrano::COMPLETED, 7);
    v->LevelEvent(Veltrano::FAILED, 8);
    v->LevelEvent(9, 9);  // not an event: nothing reported

    // The application is still running here, so each event must be written out when it is reported
    // and not at shutdown.
    std::ifstream in(dir.path() / "analytics.jsonl");
    std::vector<std::pair<std::string, int>> got;
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        EXPECT_TRUE(j.contains("time"));
        got.emplace_back(j["event"].get<std::string>(), j["level"].get<int>());
    }
    const std::vector<std::pair<std::string, int>> expected{
        {"level_started", 7}, {"level_completed", 7}, {"level_failed", 8}};
    EXPECT_EQ(got, expected);
}

}  // namespace
