// A shop day played headless by the autoplay's shop player, through the touch
// path: every car of the day washed and paid for at the register, what each
// wash pays by its quality, the cap of the meta points, the line at the
// register, the day's end with its confetti and no-car sign, and a payment
// saved whole the moment it is taken.
#include "e2e/CarWashFixture.h"

#include <string>
#include <vector>

#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/carwash/CarWashCar.h"
#include "game/carwash/CarWashManager.h"
#include "game/carwash/MetaCharacter.h"
#include "game/carwash/MetaCustomer.h"
#include "game/carwash/MetaCustomerManager.h"
#include "game/carwash/MetaUIManager.h"
#include "game/debug/AutoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/save/MetaGameSaveData.h"

using namespace game;
using testing_support::CarWashTest;

namespace {

std::string TextOf(const eng::Ref<eng::Component>& c) {
    auto* t = dynamic_cast<eng::Texted*>(c.Get());
    return t ? t->GetText() : "";
}

class CarWashDay : public CarWashTest {
protected:
    // The autoplay plays the shop visit; the test stops it once it has left.
    AutoPlayer* Player() {
        auto* p = eng::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
        p->levelsToPlay = 1;
        p->quitWhenDone = false;
        p->print = [this](const std::string& line) { lines.push_back(line); };
        return p;
    }
    // Goods customers only stroll: what the day earns is the car wash's alone.
    static void NoShoppers() { MetaCustomerManager::Instance()->takeGoodsPercent = 0; }
    bool PlayTheVisit() {
        return WaitFor([] { return GameManager::Instance()->CurrentState() != GameManager::METAGAME; }, 400);
    }
    std::vector<std::string> lines;
};

TEST_F(CarWashDay, AFreshShopsDayIsFiveCarsAtAHundredEach) {
    Boot();
    EnterShop();
    NoShoppers();
    EXPECT_EQ(TextOf(MetaUIManager::Instance()->pointText), "0");
    EXPECT_EQ(MetaGameSaveData::GetNumberOfRemainingCustomers(), 5);
    EXPECT_EQ(CarWashManager::Instance()->createCarNum + static_cast<int>(CarWashManager::Instance()->carList.size()), 5);
    MetaUIManager* ui = MetaUIManager::Instance();
    bool confetti = false, noCar = false;
    Player();
    // Watch the register while the day is played.
    ASSERT_TRUE(WaitFor(
        [&] {
            if (ui->IsPlayingConfetti()) confetti = true;
            if (ui->IsShowSign(MetaUIManager::SIGN_CAR_WASH_REGISTER) &&
                ui->signSprites[MetaUIManager::SIGN_CAR_WASH_REGISTER]->SpriteName() == MetaUIManager::SIGN_NO_CAR)
                noCar = true;
            return GameManager::Instance()->CurrentState() != GameManager::METAGAME;
        },
        400));
    ASSERT_FALSE(lines.empty());
    // After the day the shop player buys the cheapest upgrade it can pay for: wash speed, 100 meta points.
    EXPECT_EQ(lines.front().rfind("carwash: day 1, 5 cars washed, 0 baskets, +500 meta points, bought wash speed 1, held 400 in ", 0),
              0u)
        << lines.front();
    EXPECT_TRUE(confetti);
    EXPECT_TRUE(noCar);
    EXPECT_EQ(MetaGameSaveData::GetNumberOfRemainingCustomers(), 0);
    EXPECT_EQ(MetaGameSaveData::GetHaveMetaPoint(), 400);
    EXPECT_EQ(MetaGameSaveData::GetPrevHaveMetaPoint(), 400);
    EXPECT_EQ(MetaGameSaveData::GetCarWashSpeedLevel(), 1);
    EXPECT_EQ(chara->PaymentCount(), 5);
    // The store agrees after a restart; another visit the same day brings no car.
    Boot();
    EnterShop();
    EXPECT_EQ(MetaGameSaveData::GetHaveMetaPoint(), 400);
    EXPECT_EQ(CarWashManager::Instance()->createCarNum, 0);
    Seconds(3);
    EXPECT_TRUE(CarWashManager::Instance()->carList.empty());
    EXPECT_TRUE(MetaUIManager::Instance()->IsShowSign(MetaUIManager::SIGN_CAR_WASH_REGISTER));
}

TEST_F(CarWashDay, AWashPaysByItsQualityAndTheMetaPointsStopAtTheCap) {
    struct Case {
        int quality, start, expected;
        const char* gain;
    } cases[] = {{3, 0, 140, "+140"}, {5, 60, 260, "+200"}, {0, 9999949, 9999999, "+50"}};
    for (const Case& c : cases) {
        lines.clear();
        Boot([c] {
            eng::Prefs::SetInt("UPGRADE_CAR_WASH_QUALITY_LEVEL", c.quality);
            // Wash speed at its top: without coins the shop player then has nothing to buy.
            eng::Prefs::SetInt("UPGRADE_CAR_WASH_SPEED_LEVEL", 8);
            eng::Prefs::SetInt("HAVE_META_POINT", c.start);
            eng::Prefs::SetInt("NUMBER_OF_REMAINING_CUSTOMERS", 1);
            // Nothing left that meta points alone could buy.
            eng::Prefs::SetInt("UPGRADE_NUMBER_OF_GOODS_SHELFS", 4);
            eng::Prefs::SetInt("UPGRADE_CAR_WASH_SPEED_LEVEL", 8);
        });
        EnterShop();
        NoShoppers();
        Player();
        MetaUIManager* ui = MetaUIManager::Instance();
        std::string shownGain;
        ASSERT_TRUE(WaitFor(
            [&] {
                if (ui->addPointText->gameObject()->activeSelf()) shownGain = TextOf(ui->addPointText);
                return GameManager::Instance()->CurrentState() != GameManager::METAGAME;
            },
            200))
            << c.quality;
        EXPECT_EQ(MetaGameSaveData::GetHaveMetaPoint(), c.expected) << c.quality;
        EXPECT_EQ(shownGain, c.gain) << c.quality;
    }
}

TEST_F(CarWashDay, ThePaymentAndTheCustomerItServesAreSavedTogetherAtOnce) {
    Boot([] { eng::Prefs::SetInt("NUMBER_OF_REMAINING_CUSTOMERS", 2); });
    EnterShop();
    Player();
    ASSERT_TRUE(WaitFor([] { return MetaGameSaveData::GetNumberOfRemainingCustomers() == 1; }, 200));
    // Read by a second look at the file while the game runs on: nothing waits
    // for a later save.
    auto disk = eng::SettingsStore::Open(dir.path());
    EXPECT_EQ(disk->GetInt("HAVE_META_POINT"), 100);
    EXPECT_EQ(disk->GetInt("PREV_HAVE_META_POINT"), 0);
    EXPECT_EQ(disk->GetInt("NUMBER_OF_REMAINING_CUSTOMERS"), 1);
}

TEST_F(CarWashDay, TheLineMovesUpAtEachPaymentAndTheSignWaitsForTheFrontCustomer) {
    Boot();
    EnterShop();
    MetaCustomerManager* customers = MetaCustomerManager::Instance();
    CarWashManager* lanes = CarWashManager::Instance();
    MetaUIManager* ui = MetaUIManager::Instance();
    // The first customers come with their cars and stand in line; no payment is
    // ready before a car has stood at the cash point for half a second.
    ASSERT_TRUE(WaitFor([customers] { return customers->carWashCustomerList.size() == 3; }, 20));
    EXPECT_FALSE(ui->IsShowSign(MetaUIManager::SIGN_CAR_WASH_REGISTER));
    std::vector<MetaCustomer*> line;
    for (auto& c : customers->carWashCustomerList) line.push_back(c.Get());
    Player();
    ASSERT_TRUE(WaitFor([lanes] { return lanes->CheckCashNum() == 1; }, 120));
    EXPECT_FALSE(ui->IsShowSign(MetaUIManager::SIGN_CAR_WASH_REGISTER));
    ASSERT_TRUE(WaitFor([ui] { return ui->IsShowSign(MetaUIManager::SIGN_CAR_WASH_REGISTER); }, 2));
    EXPECT_GT(lanes->carWaitTime, 0.5f);
    ASSERT_TRUE(WaitFor([] { return MetaGameSaveData::GetNumberOfRemainingCustomers() == 4; }, 30));
    // The front customer hurries to the car; the second and third move up one
    // place each and a waiting one takes the last.
    EXPECT_EQ(customers->leavingCustomer.Get(), line[0]);
    EXPECT_EQ(line[0]->GetState(), MetaCustomer::LEAVE);
    EXPECT_EQ(customers->carWashCustomerList[0].Get(), line[1]);
    EXPECT_EQ(line[1]->LineNo(), 0);
    EXPECT_EQ(line[2]->LineNo(), 1);
    Seconds(1);
    EXPECT_FALSE(static_cast<bool>(customers->leavingCustomer));
}

}  // namespace
