/*
 * Builds a small title scene by hand and checks where Play leads: straight to START when the
 * stored profile flag is 1, or through the profile panel when it is 0. Build() wires the objects
 * together, the tests then change the flag, the game state or the typed name, and read the result
 * from the GameManager's state and the active flags of the objects. The preference store is shared
 * between the test and the scene, so the order of writes matters.
 */
#include <gtest/gtest.h>

#include "engine/prefs/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Texted.h"
#include "game/flow/GameManager.h"
#include "game/flow/TitleScene.h"
#include "game/save/GameSaveData.h"
#include "support/Headless.h"

using namespace game;
using eng::GameObject;

namespace {

class Words : public eng::Component, public eng::Texted {
public:
    const std::string& GetText() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    std::string text;
};

class TitleTest : public testing_support::HeadlessTest {
protected:
    TitleScene* Build() {
        // The fields below are filled in after AddComponent, so the batch stays open until the
        // last one is set.
        world().BeginAwakeBatch();
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        GameObject* go = GameObject::Create("Title");
        auto* t = go->AddComponent<TitleScene>();
        t->rootObj = GameObject::Create("TitleRoot", go->transform());
        panel = GameObject::Create("ProfilePanel", go->transform());
        auto* profile = GameObject::Create("Profile", panel->transform())->AddComponent<ProfileScript>();
        name = profile->gameObject()->AddComponent<Words>();
        profile->nameText = name;
        t->profileObj = profile;
        ab = GameObject::Create("AB", go->transform())->AddComponent<Words>();
        t->debugABtestInfoText = ab;
        world().EndAwakeBatch();
        return t;
    }
    GameManager* gm = nullptr;
    GameObject* panel = nullptr;
    Words* name = nullptr;
    Words* ab = nullptr;
};

TEST_F(TitleTest, FirstRunStoresTheProfileFlagSoPlayGoesStraightToStart) {
    TitleScene* t = Build();
    // Checked before any frame runs: Build() alone has to store the flag and pick a country from 0
    // to 19.
    EXPECT_EQ(eng::Prefs::GetInt("PREF_OPEN_PROFILE"), 1);
    const int country = GameSaveData::GetPlayerCountry();
    EXPECT_GE(country, 0);
    EXPECT_LT(country, 20);
    EXPECT_FALSE(t->rootObj->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(ab->text, "A/B testing [variant 0]");

    Frames(1);
    t->Show();
    t->ClickPlayButton();
    EXPECT_EQ(gm->CurrentState(), GameManager::START);
    EXPECT_FALSE(t->rootObj->activeSelf());
    EXPECT_EQ(GameSaveData::GetSelectMainGameMode(), GameSaveData::MainGameMode::MAIN);
}

TEST_F(TitleTest, WithoutTheFlagPlayShowsTheProfileAndOkWaitsForAName) {
    TitleScene* t = Build();
    Frames(1);
    // Build() has already stored 1, so the flag can be cleared here but not earlier.
    eng::Prefs::SetInt("PREF_OPEN_PROFILE", 0);
    gm->SetState(GameManager::TITLE);
    t->ClickPlayButton();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(gm->CurrentState(), GameManager::TITLE);

    // The literal "Player Name" counts as no name, just like an empty text.
    for (const char* blank : {"", "Player Name"}) {
        name->text = blank;
        t->ClickProfileOKButton();
        EXPECT_EQ(gm->CurrentState(), GameManager::TITLE) << blank;
    }
    name->text = "Mika";
    t->ClickProfileOKButton();
    EXPECT_EQ(gm->CurrentState(), GameManager::START);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(eng::Prefs::GetInt("PREF_OPEN_PROFILE"), 1);
}

}  // namespace
