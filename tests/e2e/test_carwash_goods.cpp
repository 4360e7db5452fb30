// The goods shop played headless through the touch path: the character's arms
// (four items at most, only a shelf's own goods go on it, the trash can), the
// shelves and their signs, a goods customer's basket at the register, and
// buying the next shelf on its pad.
#include "e2e/CarWashFixture.h"

#include <string>

#include "content/carwash/ShopDataFile.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "game/carwash/MetaCharacter.h"
#include "game/carwash/MetaCustomer.h"
#include "game/carwash/MetaCustomerManager.h"
#include "game/carwash/MetaGoods.h"
#include "game/carwash/MetaGoodsShelf.h"
#include "game/carwash/MetaGoodsStock.h"
#include "game/carwash/MetaSpeechBubble.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaUIManager.h"
#include "game/carwash/MetaUpgradeGoodsShelf.h"
#include "game/save/MetaGameSaveData.h"

using namespace game;
using testing_support::CarWashTest;

namespace {

const content::carwash::GoodsLayout& Goods() { return content::carwash::CurrentShopLayout().goods; }

std::vector<int> Carried(const MetaCharacter* chara) {
    std::vector<int> out;
    for (const auto& g : chara->carryGoodsObjList) out.push_back(g ? g->goodsNo : -1);
    return out;
}

MetaGoodsShelf* Shelf(int k) { return MetaStageManager::Instance()->GoodsShelf(k); }

class CarWashGoods : public CarWashTest {
protected:
    // A quiet shop: no car today; the goods customers stroll unless told to shop.
    void Open(int shelves, int metaPoints = 0) {
        Boot([=] {
            eng::Prefs::SetInt("NUMBER_OF_REMAINING_CUSTOMERS", 0);
            eng::Prefs::SetInt("UPGRADE_NUMBER_OF_GOODS_SHELFS", shelves);
            eng::Prefs::SetInt("HAVE_META_POINT", metaPoints);
        });
        EnterShop();
        MetaCustomerManager::Instance()->takeGoodsPercent = 0;
    }
    // Stands at stock k until the arms hold `count` items.
    void Fetch(int k, int count) {
        ASSERT_TRUE(WalkTo(Goods().stocks[k].zone));
        ASSERT_TRUE(WaitFor([&] { return chara->CarryCount() >= count; }, 5)) << "stock " << k;
    }
    // Stands at shelf k until its job is done (the arms no longer hold its goods).
    void Stock(int k) {
        ASSERT_TRUE(WalkTo(Goods().shelves[k].zone));
        ASSERT_TRUE(WaitFor([&] { return !chara->IsCarrySpecificGoods(k); }, 3)) << "shelf " << k;
    }
};

TEST_F(CarWashGoods, TheArmsHoldFourItemsAndAShelfTakesOnlyItsOwnGoodsUpToItsCapacity) {
    Open(2);
    MetaUIManager* ui = MetaUIManager::Instance();
    const auto shelfSign = static_cast<MetaUIManager::SignType>(MetaUIManager::SIGN_GOODS_SHELF_0);
    // Every visit starts with empty shelves, each calling for goods.
    EXPECT_EQ(Shelf(0)->NumberOfRemaining, 0);
    EXPECT_TRUE(ui->IsShowSign(shelfSign));
    EXPECT_FALSE(ui->IsShowSign(static_cast<MetaUIManager::SignType>(MetaUIManager::SIGN_GOODS_SHELF_0 + 2)));

    Fetch(0, 1);
    Fetch(1, 4);
    // A fifth is never taken: standing on, no bar.
    Seconds(2);
    EXPECT_EQ(Carried(chara), (std::vector<int>{0, 1, 1, 1}));
    EXPECT_FALSE(chara->IsActionBarShown());
    EXPECT_EQ(chara->State(), MetaCharacter::CARRY_IDLE);

    // Onto shelf 0 goes the goods-0 item only; the rest drop down the stack.
    Stock(0);
    EXPECT_EQ(Shelf(0)->NumberOfRemaining, 1);
    EXPECT_FALSE(ui->IsShowSign(shelfSign));
    EXPECT_TRUE(Shelf(0)->goods[0]->activeSelf());
    EXPECT_FALSE(Shelf(0)->goods[1]->activeSelf());
    ASSERT_EQ(Carried(chara), (std::vector<int>{1, 1, 1}));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(chara->carryGoodsObjList[k]->transform()->Parent(), chara->carryGoodsAnchors[k].Get());

    // A shelf of four holding three takes one of the next two; the other is lost.
    Stock(1);
    EXPECT_EQ(Shelf(1)->NumberOfRemaining, 3);
    Fetch(1, 2);
    Stock(1);
    EXPECT_EQ(Shelf(1)->NumberOfRemaining, Shelf(1)->Capacity());
    EXPECT_FALSE(chara->IsCarryGoods());

    // What nobody needs goes into the trash can, after a longer bar.
    Fetch(0, 2);
    ASSERT_TRUE(WalkTo(Goods().trashZone));
    Seconds(1.2f);
    EXPECT_TRUE(chara->IsCarryGoods());
    Seconds(0.5f);
    EXPECT_FALSE(chara->IsCarryGoods());
    EXPECT_EQ(chara->State(), MetaCharacter::IDLE);

    // Goods on the shelves and in the arms are not kept from one visit to the next.
    Fetch(0, 1);
    PressHome();
    EnterShop();
    EXPECT_EQ(Shelf(0)->NumberOfRemaining, 0);
    EXPECT_EQ(Shelf(1)->NumberOfRemaining, 0);
    EXPECT_FALSE(chara->IsCarryGoods());
    EXPECT_TRUE(chara->carryGoodsObjList.empty());
}

TEST_F(CarWashGoods, ACustomersBasketOfGoodsZeroAndTwoPaysFortyAndItWalksHomeWithIt) {
    Open(3);
    MetaCustomerManager* customers = MetaCustomerManager::Instance();
    MetaUIManager* ui = MetaUIManager::Instance();
    ASSERT_TRUE(WaitFor([&] { return customers->waitingCustomerList.size() == 5; }, 10));
    customers->takeGoodsPercent = 100;
    Fetch(2, 1);
    Stock(2);
    // A goods customer comes for it and waits at the register with its goods.
    ASSERT_TRUE(WaitFor([&] { return customers->IsReadyGoodsPayment(); }, 60));
    Frames(2);
    EXPECT_TRUE(ui->IsShowSign(MetaUIManager::SIGN_GOODS_REGISTER));
    EXPECT_EQ(Shelf(2)->NumberOfRemaining, 0);
    MetaCustomer* buyer = customers->goodsCustomerList.front().Get();
    EXPECT_EQ(buyer->GetState(), MetaCustomer::BUYING_GOODS);
    ASSERT_TRUE(buyer->goodsCustomerSpeechBubble);
    EXPECT_EQ(buyer->goodsCustomerSpeechBubble->ShownType(), MetaSpeechBubble::REGISTER);
    // Its basket, made of a goods-0 and a goods-2 item: 20 each.
    for (auto& g : buyer->carryGoodsObjList) eng::Destroy(g->gameObject());
    buyer->carryGoodsObjList.clear();
    for (int no : {0, 2}) {
        MetaGoods* item = eng::Instantiate(buyer->baseGoods[no].Get(), buyer->carryGoodsAnchors[buyer->carryGoodsObjList.size()].Get());
        item->gameObject()->SetActive(true);
        buyer->carryGoodsObjList.emplace_back(item);
    }
    EXPECT_EQ(customers->GetPaymentGoodsPrice(), 40);

    ASSERT_TRUE(WalkTo(Goods().registerZone));
    ASSERT_TRUE(WaitFor([&] { return chara->GoodsPaymentCount() == 1; }, 3));
    EXPECT_EQ(MetaGameSaveData::GetHaveMetaPoint(), 40);
    EXPECT_EQ(eng::SettingsStore::Open(dir.path())->GetInt("HAVE_META_POINT"), 40);
    EXPECT_EQ(MetaGameSaveData::GetPrevHaveMetaPoint(), 0);
    // Out of the door with its goods and a satisfied bubble; another takes its place.
    EXPECT_EQ(buyer->GetState(), MetaCustomer::GO_HOME);
    EXPECT_EQ(buyer->carryGoodsObjList.size(), 2u);
    EXPECT_EQ(buyer->goodsCustomerSpeechBubble->ShownType(), MetaSpeechBubble::CAR_WASH_COMPLETE);
    EXPECT_FALSE(ui->IsShowSign(MetaUIManager::SIGN_GOODS_REGISTER));
    const eng::Ref<MetaCustomer> gone = buyer;
    const eng::Ref<MetaSpeechBubble> bubble = buyer->goodsCustomerSpeechBubble;
    ASSERT_TRUE(WaitFor([&] { return !gone; }, 30));
    EXPECT_FALSE(bubble);
    ASSERT_TRUE(WaitFor([&] { return customers->waitingCustomerList.size() + customers->goodsCustomerList.size() == 5; }, 10));
}

TEST_F(CarWashGoods, AShelfBoughtWithExactlyItsPriceLeavesNoMetaPointsAndOffersTheNext) {
    struct Case {
        int metaPoints;
        bool buys;
    } cases[] = {{999, false}, {1000, true}};
    for (const Case& c : cases) {
        Open(1, c.metaPoints);
        MetaStageManager* stage = MetaStageManager::Instance();
        MetaUIManager* ui = MetaUIManager::Instance();
        ASSERT_TRUE(stage->UpgradeGoodsShelf(1)->gameObject()->activeSelf());
        EXPECT_FALSE(stage->UpgradeGoodsShelf(2)->gameObject()->activeSelf());
        EXPECT_FALSE(Shelf(1)->gameObject()->activeSelf());
        EXPECT_FALSE(stage->GoodsStock(1)->gameObject()->activeSelf());
        MetaSpeechBubble* price = ui->upgradeGoodsShelfSpeechBubbles[1].Get();
        EXPECT_TRUE(price->IsShow());
        EXPECT_EQ(dynamic_cast<eng::Texted*>(price->text.Get())->GetText(), "1000");

        ASSERT_TRUE(WalkTo(Goods().shelves[1].zone));
        Seconds(1.3f);
        EXPECT_EQ(MetaGameSaveData::GetNumberOfGoodsShelfs(), c.buys ? 2 : 1) << c.metaPoints;
        if (!c.buys) {
            EXPECT_FALSE(chara->IsActionBarShown());
            continue;
        }
        const auto disk = eng::SettingsStore::Open(dir.path());
        EXPECT_EQ(disk->GetInt("HAVE_META_POINT"), 0);
        EXPECT_EQ(disk->GetInt("UPGRADE_NUMBER_OF_GOODS_SHELFS"), 2);
        EXPECT_EQ(dynamic_cast<eng::Texted*>(ui->pointText.Get())->GetText(), "0");
        EXPECT_TRUE(Shelf(1)->gameObject()->activeSelf());
        EXPECT_TRUE(stage->GoodsStock(1)->gameObject()->activeSelf());
        EXPECT_FALSE(stage->UpgradeGoodsShelf(1)->gameObject()->activeSelf());
        EXPECT_FALSE(price->IsShow());
        EXPECT_TRUE(stage->UpgradeGoodsShelf(2)->gameObject()->activeSelf());
        EXPECT_EQ(dynamic_cast<eng::Texted*>(ui->upgradeGoodsShelfSpeechBubbles[2]->text.Get())->GetText(), "3000");
    }
    // With every shelf bought no pad and no price is left.
    Open(4, 99999);
    for (int k = 0; k < 4; ++k) {
        EXPECT_FALSE(MetaStageManager::Instance()->UpgradeGoodsShelf(k)->gameObject()->activeSelf());
        EXPECT_FALSE(MetaUIManager::Instance()->upgradeGoodsShelfSpeechBubbles[k]->IsShow());
    }
}

}  // namespace
