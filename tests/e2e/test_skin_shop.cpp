// The skin shop played headless through the real touch path: opening from the
// bag and leaving, the two tabs and their scroll ends, dragging the list, looking
// at locked items, buying with confirmation, the bonus items that cannot be
// bought, choosing what the next level uses, the video control, and autoplay's
// purchases.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UICamera.h"
#include "game/debug/AutoPlayer.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneManager.h"
#include "game/rewards/SkinSelectBtn.h"
#include "game/rewards/SkinSelectManager.h"
#include "game/rewards/SkinSelectScene.h"
#include "game/save/GameSaveData.h"
#include "game/stage/BGListManager.h"
#include "game/stage/BackGroundObj.h"
#include "game/stage/ControllerManager.h"
#include "game/stage/CrusherScript.h"
#include "game/stage/MainScene.h"
#include "game/stage/ResultCoin.h"
#include "game/ui/DM.h"
#include "game/ui/DMButton.h"
#include "game/ui/ScrollManager.h"
#include "game/ui/SpriteButtonController.h"
#include "support/GameBoot.h"
#include "support/Headless.h"
#include "support/SaveRecorder.h"
#include "support/TempDir.h"

using namespace game;
using eng::GameObject;

namespace {

constexpr int kWasher = 0, kBackGround = 1;

class ShopE2E : public testing_support::HeadlessTest {
protected:
    // A fresh application on the temp folder's store; `save` writes the saved
    // state the player comes back with.
    void Boot(const std::function<void()>& save = {}) {
        testing_support::BootGameToTitle(app, dir.path(), save);
        if (::testing::Test::HasFatalFailure()) return;
        main = MainScene::Instance();
        shop = SkinSelectScene::Instance();
        ASSERT_NE(shop, nullptr);
    }

    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    eng::Vector2 Screen(eng::Vector2 p) {
        const eng::Vector3 s = eng::UICamera::Find()->camera()->WorldToScreenPoint({p.x, p.y, 0});
        return {s.x, s.y};
    }
    // A finger down and up on an interface object, then the button's press wait.
    void Tap(const GameObject* target) {
        ASSERT_NE(target, nullptr);
        const eng::Vector3 w = target->transform()->Position();
        eng::InputScript::BeginTouch(++finger, Screen({w.x, w.y}));
        Frames(1);
        eng::InputScript::EndTouch(finger);
        Seconds(0.4f);
    }
    // A finger that lands at `from` (interface units), moves by `step` a frame
    // `n` times, holds for `hold` frames and lifts.
    void Drag(eng::Vector2 from, eng::Vector2 step, int n, int hold) {
        eng::InputScript::BeginTouch(++finger, Screen(from));
        Frames(1);
        eng::Vector2 at = from;
        for (int i = 0; i < n + hold; ++i) {
            if (i < n) at += step;
            eng::InputScript::MoveTouch(finger, Screen(at));
            Frames(1);
        }
        eng::InputScript::EndTouch(finger);
        Frames(1);
    }

    GameManager::StateType State() const { return GameManager::Instance()->CurrentState(); }
    void OpenShop() {
        Tap(main->shopButton.Get());
        ASSERT_EQ(State(), GameManager::SKIN_SELECT);
        ASSERT_TRUE(shop->rootObj->activeInHierarchy());
    }
    SkinSelectBtn* ButtonOf(int tab, int number) const {
        for (const auto& b : shop->selectSkinBtn[tab])
            if (b && b->skinNo == number) return b.Get();
        return nullptr;
    }
    // Brings an item's column into the middle of the window, the way a drag
    // would leave it, then touches it.
    void Touch(int tab, int number) {
        SkinSelectBtn* b = ButtonOf(tab, number);
        ASSERT_NE(b, nullptr);
        ScrollManager* scroll = shop->scrollManager.Get();
        const float column = static_cast<float>(b->btnNo / 2);
        const float x = -std::max(0.0f, column - 1.0f) * shop->BUTTON_HORIZONTAL_GAP;
        scroll->MovePos(std::max(x, scroll->GetEndAnchorLocalPos().x), 0.0f, 0.0f);
        Frames(1);
        Tap(b->Button()->gameObject());
    }
    float ListX() const { return shop->scrollManager->GetScrollObj()->LocalPosition().x; }

    DM* Dialog() const { return DM::Instance(); }
    std::string DialogText() const { return Dialog()->mDialogText->text(); }
    void WaitForDialog() { Seconds(0.6f); }
    // Presses the dialog's button `no` (or the frame when it has none) and waits
    // for it to close.
    void Answer(int no) {
        DM* dm = Dialog();
        if (dm->mDialogButton.empty())
            Tap(dm->mDialog->gameObject());
        else
            Tap(dm->mDialogButton[no]->gameObject());
        Seconds(0.7f);
        ASSERT_EQ(dm->mDialogState, DM::CLOSE);
    }

    testing_support::TempDir dir;
    MainScene* main = nullptr;
    SkinSelectScene* shop = nullptr;
    int finger = 300;
};

TEST_F(ShopE2E, OpensFromTheBagScrollsToItsEndsPerTabAndLeavesByReturnOrBackKey) {
    Boot();
    OpenShop();
    EXPECT_FALSE(main->rootObj->activeInHierarchy());
    EXPECT_EQ(shop->GetTabType(), SkinSelectScene::TabType::WASHER);
    ASSERT_EQ(shop->selectSkinBtn[kWasher].size(), 38u);
    ASSERT_EQ(shop->selectSkinBtn[kBackGround].size(), 10u);
    ScrollManager* scroll = shop->scrollManager.Get();
    // 38 crushers in 19 columns; through a tab control one column further.
    EXPECT_NEAR(scroll->GetEndAnchorLocalPos().x, -(19 - 3.99f) * 48, 1e-3f);
    EXPECT_FALSE(CommonUIManager::Instance()->optionButtonObj->activeSelf());
    Tap(shop->tabSprite[kWasher].Get());
    EXPECT_NEAR(scroll->GetEndAnchorLocalPos().x, -(19 - 2.99f) * 48, 1e-3f);
    Tap(shop->tabSprite[kBackGround].Get());
    EXPECT_EQ(shop->GetTabType(), SkinSelectScene::TabType::BACK_GROUND);
    EXPECT_NEAR(scroll->GetEndAnchorLocalPos().x, -(5 - 2.99f) * 48, 1e-3f);
    EXPECT_TRUE(shop->skinBtnCreateAnchors[kBackGround]->Parent()->gameObject()->activeSelf());
    EXPECT_FALSE(shop->skinBtnCreateAnchors[kWasher]->Parent()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(shop->tabSprite[kBackGround]->transform()->LocalPosition().y, -1);
    EXPECT_FLOAT_EQ(shop->tabSprite[kWasher]->transform()->LocalPosition().y, -15);

    Tap(shop->returnButton->gameObject());
    EXPECT_EQ(State(), GameManager::TITLE);
    EXPECT_FALSE(shop->rootObj->activeInHierarchy());
    EXPECT_TRUE(main->rootObj->activeInHierarchy());
    EXPECT_TRUE(CommonUIManager::Instance()->optionButtonObj->activeSelf());

    // Every opening starts on the crusher tab at the start of the list; the back
    // key leaves too, but a dialog in front takes it first.
    OpenShop();
    EXPECT_EQ(shop->GetTabType(), SkinSelectScene::TabType::WASHER);
    EXPECT_FLOAT_EQ(ListX(), 0);
    EXPECT_NEAR(scroll->GetEndAnchorLocalPos().x, -(19 - 3.99f) * 48, 1e-3f);
    Touch(kWasher, 18);
    Tap(shop->buyButton->gameObject());
    WaitForDialog();
    ASSERT_TRUE(Dialog()->IsOpen());
    eng::InputScript::TapKey(eng::KeyCode::Escape);
    Seconds(0.7f);
    EXPECT_FALSE(Dialog()->IsOpen());
    EXPECT_EQ(State(), GameManager::SKIN_SELECT);
    eng::InputScript::TapKey(eng::KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(State(), GameManager::TITLE);
    // Only the content scene's own layer is left.
    EXPECT_EQ(SceneManager::Instance()->mLayerCloseList.size(), 1u);
}

TEST_F(ShopE2E, ADragCoastsWithinTheBoundsAndATapThatEndsItChoosesNothing) {
    Boot([] { GameSaveData::SetUnlockCrusher(3, true); });
    OpenShop();
    SkinSelectBtn* owned = ButtonOf(kWasher, 3);  // column 1, upper row
    const eng::Vector3 at = owned->Button()->transform()->Position();

    // A flick that starts on an owned crusher: the list coasts on after the
    // finger lifts, and the button's press at the end is no choice.
    eng::InputScript::BeginTouch(++finger, Screen({at.x, at.y}));
    Frames(1);
    eng::Vector2 p{at.x, at.y};
    for (int i = 0; i < 6; ++i) {
        p.x -= 30;
        eng::InputScript::MoveTouch(finger, Screen(p));
        Frames(1);
    }
    eng::InputScript::EndTouch(finger);
    Frames(1);
    const float released = ListX();
    Frames(3);
    EXPECT_LT(ListX(), released) << "the list did not coast";
    Seconds(1.5f);
    EXPECT_FALSE(shop->isSelectSomething);
    EXPECT_EQ(GameSaveData::GetSelectCrusherNo(), 0);
    EXPECT_EQ(shop->skinSelectManager->GetSelectSkinNo(), 0);

    // Dragging on past the end: held within the margin, then back on the bound.
    const float end = shop->scrollManager->GetEndAnchorLocalPos().x;
    float lowest = 0;
    for (int drag = 0; drag < 8; ++drag) {
        eng::InputScript::BeginTouch(++finger, Screen({600, at.y}));
        Frames(1);
        for (int i = 0; i < 20; ++i) {
            eng::InputScript::MoveTouch(finger, Screen({600.0f - 25 * static_cast<float>(i + 1), at.y}));
            Frames(1);
            lowest = std::min(lowest, ListX());
        }
        eng::InputScript::EndTouch(finger);
        Seconds(0.6f);
    }
    EXPECT_LT(lowest, end);
    EXPECT_GE(lowest, end - shop->scrollManager->scrollOverLength.x - 1e-3f);
    EXPECT_FLOAT_EQ(ListX(), end);
    // The arrows say where more is: only to the left now.
    EXPECT_TRUE(shop->scrollArrow[0]->activeSelf());
    EXPECT_FALSE(shop->scrollArrow[1]->activeSelf());

    // A plain tap on the owned crusher does choose it.
    Touch(kWasher, 3);
    EXPECT_EQ(GameSaveData::GetSelectCrusherNo(), 3);
}

TEST_F(ShopE2E, BuyingWithExactlyThePriceLeavesNothingAndTheNextLevelUsesTheCrusher) {
    Boot([] { GameSaveData::SetHavePoint(800, true); });
    std::unique_ptr<testing_support::SaveRecorder> recorder;
    recorder = std::make_unique<testing_support::SaveRecorder>(
        app->store(), std::vector<std::string>{"HAVE_POINT", "IS_CRUSHER_UNLOCK2", "SELECT_CRUSHER_NO"});
    eng::Prefs::SetCurrent(recorder.get());
    OpenShop();

    // A locked crusher: shown, not chosen; touching it again changes nothing.
    Touch(kWasher, 2);
    SkinSelectManager* sample = shop->skinSelectManager.Get();
    ASSERT_NE(sample->Sample(2), nullptr);
    EXPECT_TRUE(sample->Sample(2)->gameObject()->activeInHierarchy());
    EXPECT_EQ(GameSaveData::GetSelectCrusherNo(), 0);
    EXPECT_FALSE(shop->buyButtonFade->activeSelf());
    EXPECT_FALSE(shop->checkObj->activeSelf());
    const eng::Vector3 framePos = shop->selectSkinFrame->Position();
    Touch(kWasher, 2);
    EXPECT_EQ(GameSaveData::GetSelectCrusherNo(), 0);
    EXPECT_EQ(shop->tempSelectSkinNo, 2);
    EXPECT_TRUE(sample->Sample(2)->gameObject()->activeInHierarchy());
    EXPECT_EQ(shop->selectSkinFrame->Position(), framePos);
    EXPECT_EQ(GameSaveData::GetHavePoint(), 800);

    Tap(shop->buyButton->gameObject());
    WaitForDialog();
    ASSERT_TRUE(Dialog()->IsOpen());
    EXPECT_EQ(SkinSelectScene::PurchaseText(SkinSelectScene::TabType::WASHER, 800),
              "Would you like to buy\na skin for 800 coins?\n");
    EXPECT_EQ(DialogText(), "Would you like to buy\na skin for 800 coins?");
    ASSERT_EQ(Dialog()->mDialogButton.size(), 2u);
    const size_t savesBefore = recorder->saves.size();
    Answer(0);

    EXPECT_EQ(GameSaveData::GetHavePoint(), 0);
    EXPECT_TRUE(GameSaveData::IsUnlockCrusher(2));
    EXPECT_EQ(GameSaveData::GetSelectCrusherNo(), 2);
    EXPECT_TRUE(ButtonOf(kWasher, 2)->IsUnlock());
    EXPECT_TRUE(shop->buyButtonFade->activeSelf());
    EXPECT_EQ(dynamic_cast<eng::Texted*>(CommonUIManager::Instance()->pointText.Get())->GetText(), "0");
    EXPECT_EQ(eng::PublisherSdk::Current()->LastEvent(), "skin_opened");
    // The price, the crusher and the choice reached the disk in one save.
    ASSERT_EQ(recorder->saves.size(), savesBefore + 1);
    EXPECT_EQ(recorder->saves.back(), (std::vector<std::string>{"0|-", "1|-", "2|-"}));
    eng::Prefs::SetCurrent(&app->store());

    // Buy again? The item is owned: the control does nothing.
    Tap(shop->buyButton->gameObject());
    WaitForDialog();
    EXPECT_FALSE(Dialog()->IsOpen());

    Tap(shop->returnButton->gameObject());
    ASSERT_EQ(State(), GameManager::TITLE);
    CrusherScript* placed = ControllerManager::Instance()->CrusherObj();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->gameObject()->name().rfind("Iron weight", 0), 0u) << placed->gameObject()->name();
}

TEST_F(ShopE2E, NotEnoughCoinsOrNoLeaveEverythingAsItWas) {
    Boot([] { GameSaveData::SetHavePoint(799, true); });
    OpenShop();
    Touch(kWasher, 2);
    Tap(shop->buyButton->gameObject());
    WaitForDialog();
    ASSERT_TRUE(Dialog()->IsOpen());
    EXPECT_EQ(DialogText(), "You don't have\nenough coins.");
    EXPECT_TRUE(Dialog()->mDialogButton.empty());
    Answer(0);
    EXPECT_EQ(GameSaveData::GetHavePoint(), 799);
    EXPECT_FALSE(GameSaveData::IsUnlockCrusher(2));

    GameSaveData::SetHavePoint(800, true);
    Tap(shop->buyButton->gameObject());
    WaitForDialog();
    ASSERT_EQ(Dialog()->mDialogButton.size(), 2u);
    Answer(1);
    EXPECT_EQ(GameSaveData::GetHavePoint(), 800);
    EXPECT_FALSE(GameSaveData::IsUnlockCrusher(2));
    EXPECT_EQ(GameSaveData::GetSelectCrusherNo(), 0);
}

TEST_F(ShopE2E, ItemsThatCannotBeBoughtSayHowTheyAreEarnedEvenWithCoinsEnough) {
    Boot([] { GameSaveData::SetHavePoint(99999, true); });
    struct Case {
        int tab;
        int number;
        const char* text;
    };
    const Case cases[] = {
        {kWasher, 18, "It can be earned\nas a clear bonus."},      // a boss crusher
        {kWasher, 17, "It can be earned\nas a clear bonus."},      // the clear-bonus crusher
        {kWasher, 13, "It can be earned\nas a daily bonus."},      // a daily-bonus crusher
        {kBackGround, 5, "It can be earned\nas a daily bonus."},   // a daily-bonus background
    };
    OpenShop();
    for (const Case& c : cases) {
        if (c.tab != static_cast<int>(shop->GetTabType())) Tap(shop->tabSprite[c.tab].Get());
        Touch(c.tab, c.number);
        EXPECT_TRUE(shop->checkObj->activeSelf()) << c.number;
        Tap(shop->buyButton->gameObject());
        WaitForDialog();
        ASSERT_TRUE(Dialog()->IsOpen()) << c.number;
        EXPECT_EQ(DialogText(), c.text) << c.number;
        Answer(0);
    }
    EXPECT_EQ(GameSaveData::GetHavePoint(), 99999);
    EXPECT_FALSE(GameSaveData::IsUnlockCrusher(18));
    EXPECT_FALSE(GameSaveData::IsUnlockBG(5));
    // A boss crusher's button shows no price and its lock in the middle; a bonus
    // item shows its marking instead of the lock.
    SkinSelectBtn* boss = ButtonOf(kWasher, 18);
    EXPECT_FALSE(boss->priceText->transform()->Parent()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(boss->lockObj->transform()->LocalPosition().y, 0);
    SkinSelectBtn* daily = ButtonOf(kWasher, 13);
    EXPECT_FALSE(daily->lockObjBack->activeSelf());
    EXPECT_TRUE(daily->dailyBonusBack->activeSelf());
}

TEST_F(ShopE2E, AnOwnedBackgroundIsUsedByTheNextLevelALockedOneIsOnlyShown) {
    Boot([] { GameSaveData::SetUnlockBG(2, true); });
    OpenShop();
    Tap(shop->tabSprite[kBackGround].Get());
    Touch(kBackGround, 3);
    GameObject* preview = shop->skinSelectManager->BackGroundSample();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetComponent<BackGroundObj>()->preview->SpriteName(), "bg_preview_3");
    EXPECT_EQ(GameSaveData::GetSelectBGNo(), 0);

    Touch(kBackGround, 2);
    EXPECT_EQ(GameSaveData::GetSelectBGNo(), 2);
    // Chosen is kept at once, not only at the next save.
    {
        auto reread = eng::SettingsStore::Open(dir.path());
        EXPECT_EQ(reread->GetInt("SELECT_BG_NO", 0), 2);
    }
    Tap(shop->returnButton->gameObject());
    ASSERT_EQ(State(), GameManager::TITLE);
    EXPECT_EQ(main->backGroundName, BGListManager::Instance()->GetMaterial(2));
}

TEST_F(ShopE2E, TheVideoControlStaysFadedAndItsRewardPaysThroughTheAdvertCallback) {
    Boot([] { GameSaveData::SetHavePoint(120, true); });
    OpenShop();
    Frames(1);
    EXPECT_TRUE(shop->rewardVideoButtonFade->activeSelf());
    Tap(shop->rewardVideoButton->gameObject());
    WaitForDialog();
    EXPECT_EQ(GameSaveData::GetHavePoint(), 120);
    EXPECT_FALSE(Dialog()->IsOpen());

    // What the advert layer would call once a video was watched to the end.
    shop->CompleteShopMoneyRewardedVideo(false);
    EXPECT_EQ(GameSaveData::GetHavePoint(), 120);
    shop->CompleteShopMoneyRewardedVideo(true);
    EXPECT_EQ(GameSaveData::GetHavePoint(), 1120);
    EXPECT_EQ(GameSaveData::GetPrevHavePoint(), 120);
    Seconds(0.5f);
    EXPECT_EQ(shop->resultCoin->ShownCount(), 5);  // half the coins fly
    Seconds(3.0f);  // the flight, then the counter counts up
    EXPECT_EQ(dynamic_cast<eng::Texted*>(CommonUIManager::Instance()->pointText.Get())->GetText(), "1120");
}

TEST_F(ShopE2E, AutoplayBuysTheCheapestItemOnSaleThroughTouchesAndTheStoreAgrees) {
    // Crushers 1 to 7 and backgrounds 1 to 4 are owned: the cheapest on sale is
    // crusher 8, in the fifth column, out of view until the list is dragged.
    Boot([] {
        // Today's daily gift is taken, so only the level and the shop move the coins.
        eng::Prefs::SetString("PREF_NEXT_PRESENT_DAY_TIME", "2999/01/01 00:00:00");
        for (int n = 1; n <= 7; ++n) GameSaveData::SetUnlockCrusher(n, false);
        for (int n = 1; n <= 4; ++n) GameSaveData::SetUnlockBG(n, false);
        GameSaveData::SetHavePoint(3500, true);
    });
    std::vector<std::string> lines;
    auto* player = GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
    player->levelsToPlay = 1;
    player->missChance = 0;
    player->quitWhenDone = false;
    player->print = [&](const std::string& line) { lines.push_back(line); };
    ASSERT_TRUE(app->RunUntil([player] { return player->Done(); }, 60 * 60 * 5));
    ASSERT_FALSE(player->Failed()) << (lines.empty() ? "" : lines.back());
    ASSERT_EQ(player->Records().size(), 1u);
    const int held = player->Records()[0].coinsHeld - 3500;
    // Among the lines of the screens the run passed through (the profile, the treasure).
    const auto bought = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.rfind("skinshop:", 0) == 0; });
    ASSERT_NE(bought, lines.end());
    EXPECT_EQ(*bought, "skinshop: bought crusher 8 for 3500 coins, held " + std::to_string(held));
    EXPECT_TRUE(GameSaveData::IsUnlockCrusher(8));
    EXPECT_EQ(GameSaveData::GetSelectCrusherNo(), 8);
    EXPECT_EQ(GameSaveData::GetHavePoint(), held);
    EXPECT_EQ(State(), GameManager::TITLE);
}

}  // namespace
