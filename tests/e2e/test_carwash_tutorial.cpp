// The shop's guided tour played headless through the touch path, from its
// first step to the way home: each station moving it on with its arrow, the
// one car a visit, a kill in the middle and the resume from the saved step,
// the upgrade dialog held open for the wash-speed upgrade, the rest of the day
// served (by the autoplay's shop player) and the home button finishing it.
// Also the screen-edge pointers.
#include "e2e/CarWashFixture.h"

#include <string>

#include "content/carwash/ShopDataFile.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Transform.h"
#include "game/carwash/CarWashCar.h"
#include "game/carwash/CarWashManager.h"
#include "game/carwash/MetaCarWashButton.h"
#include "game/carwash/MetaCharacter.h"
#include "game/carwash/MetaEdgeOfScreen.h"
#include "game/carwash/MetaGameScene.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaTutorialManager.h"
#include "game/carwash/MetaUIManager.h"
#include "game/carwash/MetaUpgradeManager.h"
#include "game/debug/AutoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/save/MetaGameSaveData.h"

using namespace game;
using testing_support::CarWashTest;

namespace {

const content::carwash::ShopLayout& Layout() { return content::carwash::CurrentShopLayout(); }
using Step = MetaTutorialManager::StateType;

class CarWashTour : public CarWashTest {
protected:
    void SetUp() override {
        CarWashTest::SetUp();
        withTour = true;
    }
    MetaTutorialManager* Tour() const { return MetaTutorialManager::Instance(); }
    // Walks there by way of the walkway's middle, clear of the counters.
    void Go(eng::Vector2 zone) {
        ASSERT_TRUE(WalkTo(Layout().characterStart));
        ASSERT_TRUE(WalkTo(zone));
    }
    // Stands at the station until the tour moves on from `from`.
    void Serve(eng::Vector2 zone, Step from, float seconds = 60) {
        Go(zone);
        ASSERT_TRUE(WaitFor([&] { return Tour()->GetState() != from; }, seconds)) << "step " << from;
        EXPECT_EQ(Tour()->GetState(), from + 1);
        EXPECT_EQ(eng::SettingsStore::Open(dir.path())->GetInt("META_TUTORIAL_STATE"), from + 1) << "saved at once";
    }
    // Exactly the arrow of `type` is shown.
    static bool OnlyArrow(MetaUIManager::ArrowType type) {
        const MetaUIManager* ui = MetaUIManager::Instance();
        for (int i = 0; i < MetaUIManager::ARROW_MAX_NUM; ++i)
            if (ui->IsShowArrow(static_cast<MetaUIManager::ArrowType>(i)) != (i == type)) return false;
        return true;
    }
    static int CarsThisVisit() { return CarWashManager::Instance()->createIndex; }
};

TEST_F(CarWashTour, TheTourRunsFromTheFirstButtonToTheWayHomeAndResumesFromItsSavedStep) {
    Boot();
    EnterShop();
    ASSERT_TRUE(Tour()->IsPlayingTutorial);
    EXPECT_EQ(Tour()->GetState(), MetaTutorialManager::CAR_WASH_BUTTON_0);
    EXPECT_TRUE(OnlyArrow(MetaUIManager::ARROW_CAR_WASH_BUTTON_0));
    // The character's own arrow points at the first button.
    Frames(2);
    ASSERT_TRUE(chara->IsShowTutorialArrow());
    eng::Vector3 toward = MetaStageManager::Instance()->WasherButton(0)->transform()->Position() - chara->transform()->Position();
    toward.y = 0;
    EXPECT_GT(glm::dot(chara->tutorialArrow->Forward(), glm::normalize(toward)), 0.98f);

    Serve(Layout().buttons[0], MetaTutorialManager::CAR_WASH_BUTTON_0);
    EXPECT_TRUE(OnlyArrow(MetaUIManager::ARROW_CAR_WASH_BUTTON_1));
    Serve(Layout().buttons[1], MetaTutorialManager::CAR_WASH_BUTTON_1);
    // The tour's car drives at its own pace, whatever the wash speed.
    EXPECT_TRUE(CarWashManager::Instance()->carList.front()->tutorialCarFlg);

    // Killed at step 2: the next launch starts over at the first button.
    app.reset();
    Boot();
    EnterShop();
    EXPECT_EQ(Tour()->GetState(), MetaTutorialManager::CAR_WASH_BUTTON_0);
    EXPECT_TRUE(OnlyArrow(MetaUIManager::ARROW_CAR_WASH_BUTTON_0));
    EXPECT_EQ(MetaGameSaveData::GetNumberOfRemainingCustomers(), 5);
    for (int k = 0; k < 3; ++k) Serve(Layout().buttons[k], static_cast<Step>(k));
    EXPECT_TRUE(OnlyArrow(MetaUIManager::ARROW_CAR_WASH_REGISTER));
    Serve(Layout().registerZone, MetaTutorialManager::PAYMENT_CAR_WASH);
    EXPECT_EQ(MetaGameSaveData::GetNumberOfRemainingCustomers(), 4);
    Serve(Layout().goods.stocks[0].zone, MetaTutorialManager::TAKE_GOODS, 5);
    Serve(Layout().goods.shelves[0].zone, MetaTutorialManager::REPLENISH_GOODS, 5);
    Serve(Layout().goods.registerZone, MetaTutorialManager::PAYMENT_GOODS, 60);
    // One car all this while, however long it took.
    EXPECT_EQ(CarsThisVisit(), 1);

    // The dialog holds the player until the wash speed is bought.
    MetaUpgradeManager* dialog = MetaUpgradeManager::Instance();
    Go(Layout().upgrade);
    ASSERT_TRUE(WaitFor([&] { return dialog->IsOpenDialog(); }, 3));
    EXPECT_TRUE(dialog->tutorialFadeObj->activeSelf());
    dialog->ClickCloseButton();
    dialog->ClickUpgradeNumberOfCars();
    EXPECT_TRUE(dialog->IsOpenDialog());
    EXPECT_EQ(MetaGameSaveData::GetNumberOfCarsLevel(), 0);
    Tap(dialog->rows[MetaUpgradeManager::CAR_WASH_SPEED].button.Get());
    Seconds(0.4f);
    EXPECT_EQ(Tour()->GetState(), MetaTutorialManager::WAITING_CLEAR);
    EXPECT_EQ(eng::SettingsStore::Open(dir.path())->GetInt("META_TUTORIAL_STATE"), MetaTutorialManager::WAITING_CLEAR);
    EXPECT_EQ(MetaGameSaveData::GetCarWashSpeedLevel(), 1);
    EXPECT_FALSE(dialog->tutorialFadeObj->activeSelf());
    // The step's arrow is gone; from now on the stations that call show their own.
    EXPECT_FALSE(MetaUIManager::Instance()->IsShowArrow(MetaUIManager::ARROW_UPGRADE_AREA));

    // The rest of the day, served the way a player would, then the way home.
    auto* p = eng::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
    p->levelsToPlay = 1;
    p->quitWhenDone = false;
    std::string line;
    p->print = [&](const std::string& l) {
        if (l.rfind("carwash:", 0) == 0) line = l;
    };
    bool dimmed = false;
    ASSERT_TRUE(WaitFor(
        [&] {
            const MetaUIManager* ui = MetaUIManager::Instance();
            dimmed |= Tour()->GetState() == MetaTutorialManager::RETURN_MAIN_GAME && ui->tutorialFadeObj->activeSelf();
            return GameManager::Instance()->CurrentState() != GameManager::METAGAME;
        },
        400));
    EXPECT_TRUE(dimmed);
    EXPECT_EQ(MetaGameSaveData::GetNumberOfRemainingCustomers(), 0);
    EXPECT_GE(CarsThisVisit(), 4);
    EXPECT_NE(line.find("tutorial step 8 to 9"), std::string::npos) << line;
    EXPECT_FALSE(Tour()->IsPlayingTutorial);
    EXPECT_EQ(eng::SettingsStore::Open(dir.path())->GetInt("IS_PLAY_META_TUTORIAL"), 1);
}

TEST_F(CarWashTour, ASavedStepResumesAtTheStartOfItsGroup) {
    struct Case {
        int saved, resumed;
        int arrow;  // shown at the start, -1 for none
    } cases[] = {{2, 0, MetaUIManager::ARROW_CAR_WASH_BUTTON_0}, {5, 4, -1}, {7, 7, -1}, {9, 9, -1}};
    for (const Case& c : cases) {
        Boot([&] { eng::Prefs::SetInt("META_TUTORIAL_STATE", c.saved); });
        EnterShop();
        EXPECT_EQ(Tour()->GetState(), c.resumed) << "saved " << c.saved;
        for (int i = 0; i < MetaUIManager::ARROW_MAX_NUM; ++i)
            EXPECT_EQ(MetaUIManager::Instance()->IsShowArrow(static_cast<MetaUIManager::ArrowType>(i)), i == c.arrow)
                << "saved " << c.saved << " arrow " << i;
        // At the last step the shop is dimmed and only the way home is left.
        EXPECT_EQ(MetaUIManager::Instance()->tutorialFadeObj->activeSelf(), c.saved == 9) << "saved " << c.saved;
        if (c.saved == 9) {
            PressHome();
            EXPECT_TRUE(MetaGameSaveData::IsPlayedTutorial());
        }
    }
}

TEST(EdgeOfScreenMath, SegmentsCrossOnlyWithinBothEnds) {
    struct Case {
        eng::Vector2 p1, p2, p3, p4;
        bool hit;
        eng::Vector2 at;
    } cases[] = {
        {{0, 0}, {10, 0}, {5, -5}, {5, 5}, true, {5, 0}},     // through the edge
        {{0, 0}, {4, 0}, {5, -5}, {5, 5}, false, {}},         // stops short of it
        {{0, 0}, {10, 0}, {5, 1}, {5, 5}, false, {}},         // passes beside its end
        {{0, 0}, {10, 0}, {0, 1}, {10, 1}, false, {}},        // parallel
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},   // a diagonal
    };
    for (const Case& c : cases) {
        eng::Vector2 at{-1, -1};
        EXPECT_EQ(MetaEdgeOfScreen::Intersect(c.p1, c.p2, c.p3, c.p4, &at), c.hit);
        if (c.hit) {
            EXPECT_NEAR(at.x, c.at.x, 1e-4f);
            EXPECT_NEAR(at.y, c.at.y, 1e-4f);
        }
    }
}

TEST_F(CarWashTest, AnOffScreenStationWhoseSignShowsGetsAnEdgeIconThatGoesWhenItComesIntoView) {
    Boot([] { eng::Prefs::SetInt("NUMBER_OF_REMAINING_CUSTOMERS", 0); });
    EnterShop();
    Frames(3);
    MetaEdgeOfScreen* edge = eng::FindObjectOfType<MetaEdgeOfScreen>();
    ASSERT_NE(edge, nullptr);
    const int shelf = MetaUIManager::SIGN_GOODS_SHELF_0;
    // The empty first shelf calls from far to the west: its icon sits on the left edge.
    ASSERT_TRUE(MetaUIManager::Instance()->IsShowSign(static_cast<MetaUIManager::SignType>(shelf)));
    ASSERT_TRUE(edge->IsShowIcon(shelf));
    EXPECT_NEAR(edge->iconList[shelf]->transform()->Position().x, edge->leftTopPos.x, 1.0f);
    // No car left today: the register's sign shows no car, and gets no icon.
    EXPECT_TRUE(MetaUIManager::Instance()->IsShowSign(MetaUIManager::SIGN_CAR_WASH_REGISTER));
    EXPECT_FALSE(edge->IsShowIcon(MetaUIManager::SIGN_CAR_WASH_REGISTER));
    // Walking over to it brings the shelf into view.
    ASSERT_TRUE(WalkTo(Layout().goods.shelves[0].zone));
    Frames(2);
    EXPECT_FALSE(edge->IsShowIcon(shelf));
}

}  // namespace
