// The debug handlers of a --debug run, played by touch: the DEBUG button shows
// only in a debug run; the A/B test variant switches and a dialog names it;
// delete all data empties the store on disk, shows its dialog and quits after
// it; the number pad sets the level, lower too, and goes back to the title; the
// recording switches hide the title's controls, the level and the progress bar,
// and give them back.
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UICamera.h"
#include "game/debug/DebugLevelInput.h"
#include "game/debug/DebugManager.h"
#include "game/debug/DebugMenu.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneManager.h"
#include "game/flow/Veltrano.h"
#include "game/save/GameSaveData.h"
#include "game/stage/MainScene.h"
#include "game/ui/DM.h"
#include "support/GameBoot.h"
#include "support/Headless.h"

using namespace game;

namespace {

std::string TextOf(const eng::Component* c) {
    auto* t = dynamic_cast<const eng::Texted*>(c);
    return t ? t->GetText() : "";
}

class DebugHandlersE2E : public testing_support::HeadlessTest {
protected:
    void Boot(bool debug) {
        app.reset();
        eng::AppOptions o = testing_support::QuietOptions();
        o.inMemoryStore = false;
        o.dataDir = dir.path();
        o.debug = debug;
        app = std::make_unique<eng::Application>(o);
        DebugManager::SetDebug(debug);
        testing_support::RunGameToTitle(*app);
        if (HasFatalFailure()) return;
        menu = DebugMenu::Instance();
        pad = DebugLevelInput::Instance();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(pad, nullptr);
    }
    void TearDown() override {
        DebugManager::SetDebug(false);
        HeadlessTest::TearDown();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    void Tap(const eng::GameObject* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->activeInHierarchy()) << target->name();
        const eng::Vector3 w = target->transform()->Position();
        const eng::Vector3 s = eng::UICamera::Find()->camera()->WorldToScreenPoint({w.x, w.y, 0});
        eng::InputScript::BeginTouch(++finger, {s.x, s.y});
        Frames(1);
        eng::InputScript::EndTouch(finger);
        // The press waits its moment, a window may shrink shut and another grow open.
        Seconds(1.5f);
    }
    const eng::GameObject* Button(const eng::GameObject* panel, const std::string& caption) {
        for (eng::Transform* child : panel->transform()->Children())
            for (eng::Transform* part : child->Children())
                if (TextOf(part->gameObject()->GetComponent<eng::Label>()) == caption) return child->gameObject();
        ADD_FAILURE() << "no button reads " << caption;
        return nullptr;
    }
    const eng::GameObject* Row(const eng::Ref<eng::Label>& caption) { return caption->transform()->Parent()->gameObject(); }
    void OpenMenu() {
        Tap(menu->openButton.Get());
        ASSERT_TRUE(menu->IsBtnActive());
    }
    std::string DialogText() { return TextOf(DM::Instance()->mDialogText.Get()); }

    testing_support::TempDir dir;
    DebugMenu* menu = nullptr;
    DebugLevelInput* pad = nullptr;
    int finger = 0;
};

}  // namespace

TEST_F(DebugHandlersE2E, TheDebugButtonShowsOnlyInADebugRunAndTheABVariantSwitchesWithItsDialog) {
    Boot(false);
    EXPECT_FALSE(menu->openButton->activeSelf());
    Boot(true);
    EXPECT_TRUE(menu->openButton->activeInHierarchy());
    OpenMenu();
    EXPECT_EQ(TextOf(menu->abTestLabel.Get()), "A/B testing [variant 0]");
    Tap(Row(menu->abTestLabel));
    EXPECT_EQ(Veltrano::Instance()->GetTestType(), Veltrano::TEST_B);
    EXPECT_TRUE(DM::Instance()->IsOpen());
    EXPECT_EQ(DialogText(), "A/B testing [variant 1]");
    EXPECT_FALSE(menu->IsOpen()) << "the menu makes way for the dialog";
    Tap(DM::Instance()->mDialog->gameObject());
    EXPECT_FALSE(DM::Instance()->IsOpen());
    EXPECT_EQ(TextOf(menu->abTestLabel.Get()), "A/B testing [variant 1]");
}

TEST_F(DebugHandlersE2E, DeleteAllDataEmptiesTheStoreOnDiskThenQuitsAfterItsDialog) {
    Boot(true);
    GameSaveData::AddHavePoint(700, true);
    GameSaveData::SetHighLevel(9, true);
    GameSaveData::SetPlayMiniGameLevel(9);  // no mini-game offer in the way
    OpenMenu();
    Tap(Button(menu->GetDialog(), "Delete all data"));
    EXPECT_TRUE(app->store().Entries().empty());
    EXPECT_TRUE(eng::SettingsStore::Open(dir.path())->Entries().empty()) << "deleted on disk at once";
    ASSERT_TRUE(DM::Instance()->IsOpen());
    EXPECT_EQ(DialogText(), "All data deleted.\nYou need to reboot.");
    EXPECT_FALSE(app->QuitRequested());
    Tap(DM::Instance()->mDialog->gameObject());
    EXPECT_TRUE(app->QuitRequested());
}

TEST_F(DebugHandlersE2E, TheNumberPadSetsTheLevelLowerTooAndPreparesItOnTheTitle) {
    Boot(true);
    OpenMenu();
    Tap(Button(menu->GetDialog(), "Enter the level"));
    ASSERT_TRUE(pad->IsBtnActive());
    for (const char* key : {"3", "7", "5", "DEL"}) Tap(Button(pad->GetDialog(), key));
    EXPECT_EQ(pad->Typed(), "37");
    EXPECT_EQ(TextOf(pad->numberText.Get()), "37");
    Tap(Button(pad->GetDialog(), "OK"));
    EXPECT_FALSE(pad->IsOpen());
    EXPECT_EQ(GameSaveData::GetHighLevel(), 37);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::TITLE);
    EXPECT_EQ(TextOf(MainScene::Instance()->levelText.Get()), "Level 37");

    // The L key opens it in play too; the number keys type and Return confirms.
    MainScene::Instance()->ClickPlayButton();
    Frames(2);
    eng::InputScript::TapKey(eng::KeyCode::L);
    Seconds(1.5f);
    ASSERT_TRUE(pad->IsBtnActive());
    eng::InputScript::TapKey(eng::KeyCode::Keypad4);
    Frames(2);
    EXPECT_EQ(pad->Typed(), "4");
    eng::InputScript::TapKey(eng::KeyCode::Return);
    Frames(2);
    EXPECT_EQ(GameSaveData::GetHighLevel(), 4) << "lower than before: a debug run may";
    EXPECT_EQ(eng::SettingsStore::Open(dir.path())->GetInt("PREF_HIGH_LEVEL", 0), 4) << "saved at once";
}

TEST_F(DebugHandlersE2E, TheRecordingSwitchesHideTheTitleAndPlayControlsAndGiveThemBack) {
    Boot(true);
    MainScene* main = MainScene::Instance();
    CommonUIManager* common = CommonUIManager::Instance();
    OpenMenu();
    Tap(Row(menu->recordLabel));
    EXPECT_TRUE(DebugManager::IsRecordVideo());
    EXPECT_EQ(eng::SettingsStore::Open(dir.path())->GetInt("PREF_IS_RECORD_VIDEO", 0), 1);
    // Recording with the interface on shows everything still.
    EXPECT_TRUE(main->titleObj->activeInHierarchy());
    OpenMenu();
    Tap(Row(menu->interfaceLabel));
    EXPECT_FALSE(DebugManager::IsShowUI());
    EXPECT_FALSE(main->titleObj->activeInHierarchy());
    EXPECT_FALSE(main->levelText->gameObject()->activeInHierarchy());
    EXPECT_FALSE(common->pointText->gameObject()->activeInHierarchy());
    EXPECT_FALSE(menu->openButton->activeInHierarchy()) << "the DEBUG button is not in the footage";

    // Space starts the level; the progress bar stays out of the footage.
    eng::InputScript::TapKey(eng::KeyCode::Space);
    Frames(3);
    ASSERT_EQ(GameManager::Instance()->CurrentState(), GameManager::MAIN);
    EXPECT_FALSE(main->progressBar->gameObject()->activeInHierarchy());

    // F9 ends recording: the next title shows all of it again.
    eng::InputScript::TapKey(eng::KeyCode::F9);
    Frames(3);
    EXPECT_FALSE(DebugManager::IsRecordVideo());
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::TITLE);
    EXPECT_TRUE(main->titleObj->activeInHierarchy());
    EXPECT_TRUE(main->levelText->gameObject()->activeInHierarchy());
    EXPECT_TRUE(common->pointText->gameObject()->activeInHierarchy());
    EXPECT_TRUE(menu->openButton->activeInHierarchy());
}
