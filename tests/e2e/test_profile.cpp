// The player's profile, played headless through touches and the keyboard: the
// title's profile control, the name typed and cleaned, the flag grid.
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Colored.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"
#include "game/flow/InputCheck.h"
#include "game/flow/ProfileScript.h"
#include "game/flow/TitleScene.h"
#include "game/save/GameSaveData.h"
#include "game/stage/MainScene.h"
#include "support/GameE2E.h"

using namespace game;

namespace {

class ProfileE2E : public testing_support::GameE2ETest {
protected:
    void Start(const std::function<void()>& save = {}) {
        Boot({2026, 3, 14, 12, 0, 0}, [save] {
            eng::Prefs::SetString("PREF_NEXT_PRESENT_DAY_TIME", "2999/01/01 00:00:00");
            // Not the first run: the title leaves the saved country alone.
            eng::Prefs::SetInt(TitleScene::PREF_OPEN_PROFILE, 1);
            if (save) save();
        });
        title = eng::FindObjectOfType<TitleScene>();
        ASSERT_NE(title, nullptr);
        profile = title->profileObj.Get();
        ASSERT_NE(profile, nullptr);
        panel = profile->transform()->Parent();
        control = MainScene::Instance()->titleObj->transform()->Find("ProfileButton")->gameObject();
    }
    eng::GameObject* At(const char* path) { return panel->Find(path)->gameObject(); }
    std::string Shown() { return dynamic_cast<eng::Texted*>(profile->nameText.Get())->GetText(); }
    float ShownAlpha() { return dynamic_cast<eng::Colored*>(profile->nameText.Get())->GetColor().a; }
    // Opens the keyboard on the name field, types and confirms with Return.
    void TypeName(const std::string& typed) {
        Tap(At("NameField"));
        ASSERT_TRUE(profile->IsEditing());
        EXPECT_TRUE(InputCheck::EditingFlg);
        while (!profile->keyboard->text().empty()) {
            eng::InputScript::TapKey(eng::KeyCode::Backspace);
            Frames(2);
        }
        eng::InputScript::TypeText(typed);
        eng::InputScript::TapKey(eng::KeyCode::Return);
        Frames(3);
    }

    TitleScene* title = nullptr;
    ProfileScript* profile = nullptr;
    eng::Transform* panel = nullptr;
    eng::GameObject* control = nullptr;
};

TEST_F(ProfileE2E, TheTitlesProfileControlOpensThePanelAndANameIsTypedAndCleaned) {
    Start();
    EXPECT_FALSE(title->IsProfileOpen());
    Tap(control);
    ASSERT_TRUE(title->IsProfileOpen());
    EXPECT_EQ(Shown(), ProfileScript::PLACEHOLDER);
    EXPECT_FLOAT_EQ(ShownAlpha(), 0.5f);

    const struct {
        const char* typed;
        const char* stored;
    } names[] = {
        {"   ", ""},            // white space only: no name, the placeholder shows
        {"Mi ka", "Mika"},      // the filter joins the words
        {"Mikaela", "Mikael"},  // six characters at most
        {"ab猫cd", "abcd"},      // characters outside the plain ones go
    };
    for (const auto& n : names) {
        TypeName(n.typed);
        EXPECT_FALSE(profile->IsEditing());
        EXPECT_FALSE(InputCheck::EditingFlg);
        EXPECT_EQ(GameSaveData::GetPlayerName(), n.stored) << n.typed;
        EXPECT_EQ(Shown(), *n.stored ? n.stored : ProfileScript::PLACEHOLDER);
        EXPECT_FLOAT_EQ(ShownAlpha(), *n.stored ? 1.0f : 0.5f);
    }
    // The title's control shows the name too.
    EXPECT_EQ(dynamic_cast<eng::Texted*>(profile->titleNameText.Get())->GetText(), "abcd");

    // A confirmed result is taken once; later frames change nothing.
    TypeName("Ken");
    GameSaveData::SetPlayerName("Other", true);
    Frames(5);
    EXPECT_EQ(GameSaveData::GetPlayerName(), "Other");

    // Escape cancels: the saved name stays.
    Tap(At("NameField"));
    eng::InputScript::TypeText("Zed");
    eng::InputScript::TapKey(eng::KeyCode::Escape);
    Frames(3);
    EXPECT_FALSE(profile->IsEditing());
    EXPECT_EQ(GameSaveData::GetPlayerName(), "Other");
    EXPECT_EQ(Shown(), "Other");
    EXPECT_TRUE(title->IsProfileOpen());

    Tap(At("OKButton"));
    EXPECT_FALSE(title->IsProfileOpen());
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::TITLE);
}

TEST_F(ProfileE2E, TheFlagGridStoresTheChosenFlagAndMovesTheFrame) {
    Start([] { GameSaveData::SetPlayerCountry(5, false); });
    ASSERT_GE(profile->nationalFlagButton.size(), 20u);
    EXPECT_EQ(profile->titleFlagSprite->SpriteName(), "NationalFlag_5");
    Tap(control);
    Tap(At("NationalFlagButton"));
    ASSERT_TRUE(profile->selectNationalFlagDialog->activeInHierarchy());
    EXPECT_EQ(profile->nationalFlagSelectFlame->transform()->Parent(), profile->nationalFlagButton[5]->transform());

    Tap(profile->nationalFlagButton[7].Get());
    EXPECT_EQ(GameSaveData::GetPlayerCountry(), 7);
    EXPECT_FALSE(profile->selectNationalFlagDialog->activeInHierarchy());
    EXPECT_EQ(profile->nationalFlagSprite->SpriteName(), "NationalFlag_7");
    EXPECT_EQ(profile->titleFlagSprite->SpriteName(), "NationalFlag_7");
    EXPECT_EQ(profile->nationalFlagSelectFlame->transform()->Parent(), profile->nationalFlagButton[7]->transform());
    // The close control leaves the panel; nothing else changes.
    Tap(At("CloseButton"));
    EXPECT_FALSE(title->IsProfileOpen());
}

TEST_F(ProfileE2E, ASavedCountryBeyondTheFlagsShowsFlagZeroAndIsKept) {
    Start([] { GameSaveData::SetPlayerCountry(24, false); });
    ASSERT_EQ(profile->nationalFlagButton.size(), 24u);
    Tap(control);
    EXPECT_EQ(profile->nationalFlagSprite->SpriteName(), "NationalFlag_0");
    EXPECT_EQ(GameSaveData::GetPlayerCountry(), 24);
}

}  // namespace
