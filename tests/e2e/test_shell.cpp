// The shell around the game, played headless through the real touch path: the
// title's coin counter and option button, the option dialog and its switches,
// the back key, the message box, and the coin count-up.
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "engine/app/Settings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Device.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/UICamera.h"
#include "game/core/AudioManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TitleScene.h"
#include "game/flow/OptionDialog.h"
#include "game/flow/SceneManager.h"
#include "game/save/GameSaveData.h"
#include "game/stage/MainScene.h"
#include "game/ui/DM.h"
#include "support/Headless.h"

using namespace game;
using eng::GameObject;

namespace {

class ShellTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        eng::Device::SetSupportsVibration(true);
        eng::Device::ResetVibrationRecord();
        GameSaveData::SetHavePoint(500, false);
        content::RegisterGameContent();
        ASSERT_TRUE(app->Boot(content::kBootScene));
        ASSERT_TRUE(app->RunUntil(
            [] {
                auto* main = eng::FindObjectOfType<MainScene>();
                auto* sm = eng::FindObjectOfType<SceneManager>();
                return main && main->initCount > 0 && sm && !sm->GetFadeFlg();
            },
            300));
        common = CommonUIManager::Instance();
        ASSERT_NE(common, nullptr);
    }
    void TearDown() override {
        eng::Device::SetSupportsVibration(false);
        HeadlessTest::TearDown();
    }

    // A finger down and up on an interface object, as a player taps it.
    void Tap(const GameObject* target) {
        eng::UICamera* ui = eng::UICamera::Find();
        ASSERT_NE(ui, nullptr);
        const eng::Vector3 s = ui->camera()->WorldToScreenPoint(target->transform()->Position());
        eng::InputScript::BeginTouch(7, {s.x, s.y});
        Frames(2);
        eng::InputScript::EndTouch(7);
        Frames(1);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    std::string PointText() const { return dynamic_cast<eng::Label*>(common->pointText.Get())->text(); }

    CommonUIManager* common = nullptr;
};

TEST_F(ShellTest, OptionDialogOpensByTouchSwitchesPersistAndTheBackKeyClosesIt) {
    EXPECT_EQ(PointText(), "500");
    OptionDialog* dialog = common->optionDialog.Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->IsOpen());

    Tap(common->optionButtonObj.Get());
    Seconds(0.35f);  // the button's press wait
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_TRUE(dialog->IsDialogAnimation());
    EXPECT_TRUE(dialog->backGround->gameObject()->activeSelf());
    // A toggle tapped while the dialog is still opening is ignored.
    dialog->ClickToggleButton(OptionDialog::SE);
    EXPECT_TRUE(dialog->isSePlay);
    Seconds(0.6f);
    ASSERT_TRUE(dialog->IsBtnActive());
    EXPECT_NEAR(dialog->backGround->ColorA(), 0.5f, 0.02f);
    EXPECT_EQ(dialog->seButton->TextureName(), "on_button");

    Tap(dialog->seButton->gameObject());
    Seconds(0.35f);
    EXPECT_FALSE(dialog->isSePlay);
    EXPECT_EQ(dialog->seButton->TextureName(), "off_button");
    EXPECT_EQ(eng::Prefs::GetInt("PREF_SE_FLG", 1), 0);

    Tap(dialog->vibeButton->gameObject());
    Seconds(0.35f);
    EXPECT_FALSE(GameSaveData::IsPlayVibe());
    EXPECT_EQ(dialog->vibeButton->TextureName(), "off_button");

    // The privacy button opens the page of the setting in the browser (headless:
    // the address is recorded instead).
    eng::Settings::Set("privacy_policy_url", "https://privacy.crushline.example/");
    Tap(dialog->dialog->transform()->Find("PrivacyButton")->gameObject());
    Seconds(0.35f);
    EXPECT_EQ(eng::Device::LastOpenedURL(), "https://privacy.crushline.example/");
    eng::Settings::Clear();

    eng::InputScript::TapKey(eng::KeyCode::Escape);
    Seconds(0.7f);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(dialog->backGround->gameObject()->activeSelf());
    // Only the content scene's own layer is left.
    EXPECT_EQ(SceneManager::Instance()->mLayerCloseList.size(), 1u);

    // The switches are read afresh at the next opening.
    dialog->OpenDialog();
    EXPECT_FALSE(dialog->isSePlay);
}

TEST_F(ShellTest, MessageBoxRunsTheRightCallbackAfterItHasClosed) {
    DM* dm = DM::Instance();
    ASSERT_NE(dm, nullptr);
    int yes = 0, no = 0;
    dm->OpenDialog({DM::PARAM_LIST::DIALOG_TEXT, std::string("Leave the shop?"), DM::PARAM_LIST::CALL_BACK,
                    std::vector<DM::Callback>{[&] { yes++; }, [&] { no++; }}});
    ASSERT_EQ(dm->mDialogButton.size(), 2u);
    EXPECT_EQ(dm->mDialogButton[1]->mTexture->TextureName(), "common_no");
    // A second dialog while one is up is refused.
    dm->OpenDialog({DM::PARAM_LIST::DIALOG_TEXT, std::string("again")});
    EXPECT_EQ(dm->mDialogText->text(), "Leave the shop?");

    Seconds(0.6f);
    EXPECT_EQ(dm->mDialogState, DM::OPEN);
    // The back key presses the last button; the callback waits for the close.
    eng::InputScript::TapKey(eng::KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(dm->mDialogState, DM::DEDUCTION);
    EXPECT_EQ(no, 0);
    Seconds(0.6f);
    EXPECT_EQ(dm->mDialogState, DM::CLOSE);
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(no, 1);
    EXPECT_TRUE(dm->mDialogButton.empty());

    // One callback and no texts: no buttons, a tap anywhere on it closes it.
    dm->OpenDialog({DM::PARAM_LIST::DIALOG_TEXT, std::string("Saved."), DM::PARAM_LIST::CALL_BACK,
                    DM::Callback([&] { yes++; })});
    EXPECT_TRUE(dm->mDialogButton.empty());
    Seconds(0.6f);
    ASSERT_EQ(dm->mDialogState, DM::OPEN);
    EXPECT_TRUE(dm->mDialogWholeButton->isActiveAndEnabled());
    Tap(dm->mDialog->gameObject());
    Seconds(0.35f);
    EXPECT_EQ(dm->mDialogState, DM::DEDUCTION);
    Seconds(0.6f);
    EXPECT_EQ(yes, 1);
}

TEST_F(ShellTest, CoinCountUpFromFiveHundredToSixHundredTwenty) {
    eng::AudioSystem* audio = world().GetService<eng::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    GameSaveData::SetPrevHavePoint(500, false);
    GameSaveData::AddHavePoint(120, false);
    const uint64_t shots0 = audio->OneShotCount();
    common->PlayAddPointAnim();

    Seconds(1.2f);
    auto* gain = dynamic_cast<eng::Label*>(common->addPointText.Get());
    EXPECT_TRUE(gain->gameObject()->activeSelf());
    EXPECT_EQ(gain->text(), "+120");
    EXPECT_EQ(PointText(), "500");
    EXPECT_EQ(eng::Device::VibrationCount(), 0);
    Seconds(0.32f);  // just past 1.5 s: the count has begun, one buzz
    EXPECT_EQ(eng::Device::VibrationCount(), 1);
    Seconds(0.55f);  // past 2 s
    EXPECT_EQ(PointText(), "620");
    const uint64_t ticks = audio->OneShotCount() - shots0;
    // A tick at the start and every 0.1 s until the count ends at 2 s.
    EXPECT_GE(ticks, 5u);
    EXPECT_LE(ticks, 6u);
    Seconds(0.5f);
    EXPECT_EQ(audio->OneShotCount() - shots0, ticks);
}

TEST_F(ShellTest, StoppingTheCountUpShowsTheCoinsAtOnceAndSkipsTheBuzz) {
    GameSaveData::SetPrevHavePoint(500, false);
    GameSaveData::AddHavePoint(120, false);
    common->PlayAddPointAnim();
    Seconds(1.2f);
    common->StopAddPointAnim();
    EXPECT_EQ(PointText(), "620");
    EXPECT_FALSE(common->addPointText->gameObject()->activeSelf());
    Seconds(1.0f);
    EXPECT_EQ(eng::Device::VibrationCount(), 0);
    EXPECT_EQ(PointText(), "620");
}

}  // namespace

namespace {

// Every title control leads somewhere and back, from the first screen on: the
// car-wash shop's screen is still empty, but its home button returns to the title.
TEST_F(ShellTest, CarWashButtonAndHomeButtonRoundTrip) {
    MainScene* main = MainScene::Instance();
    ASSERT_NE(main, nullptr);
    GameManager* gm = GameManager::Instance();
    Tap(main->metaGameButton.Get());
    Seconds(0.35f);
    ASSERT_EQ(gm->CurrentState(), GameManager::METAGAME);
    EXPECT_FALSE(main->rootObj->activeSelf());
    ASSERT_TRUE(common->homeButtonObj->activeInHierarchy());

    Tap(common->homeButtonObj.Get());
    Seconds(0.35f);
    EXPECT_EQ(gm->CurrentState(), GameManager::TITLE);
    EXPECT_TRUE(main->rootObj->activeSelf());
    EXPECT_FALSE(common->homeButtonObj->activeSelf());
}

}  // namespace
