/*
 * Tests the crusher catalogue: lookups by number, the order in which the shop lists crushers, and
 * building a crusher from its template. The fixture fills a manager with 38 entries that share one
 * tiny template, so the entries differ just in price and category. Order tests change the insert
 * data, a list of exceptions saying which numbers come right after a given one, and compare the
 * whole walk. The instantiation test then follows one crusher from its template through Init to
 * its particle burst.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/save/GameSaveData.h"
#include "game/stage/CrusherListManager.h"
#include "game/stage/CrusherScript.h"
#include "support/Headless.h"

using namespace eng;
using game::CrusherListManager;
using game::CrusherScript;
using Category = CrusherListManager::Category;
using testing_support::HeadlessTest;

namespace {

// A crusher as small as it can be: a root, a striking part with its trigger and
// a burst.
GameObject* BuildTinyCrusher(Transform* parent) {
    GameObject* root = GameObject::Create("TinyCrusher", parent);
    auto* script = root->AddComponent<CrusherScript>();
    GameObject* part = GameObject::Create("Head", root->transform());
    // This pose is the rest pose that the instantiation test expects back: height 3 and 30 degrees
    // about y.
    part->transform()->SetLocalPosition({0, 3, 0});
    part->transform()->SetLocalEulerAngles({0, 30, 0});
    part->SetTag(CrusherScript::CRUSHER_TAG);
    part->AddComponent<Rigidbody>()->isKinematic = true;
    part->AddComponent<BoxCollider>()->isTrigger = true;
    script->obj = part;
    script->crushLocalPos = {0, 0.5f, 0};
    auto* fx = GameObject::Create("Fx", root->transform())->AddComponent<ParticleSystem>();
    // The effect neither starts by itself nor emits over time, so its single burst of five at time
    // 0 makes the particle count show exactly one play.
    fx->playOnAwake = false;
    fx->looping = false;
    fx->duration = 0.1f;
    fx->rateOverTime = 0;
    fx->bursts = {{0, 5}};
    script->crushEffect = fx;
    return root;
}

class CrusherCatalogueTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Templates::Register("TestCrusher_Tiny", BuildTinyCrusher);
        manager = GameObject::Create("CrusherListManager")->AddComponent<CrusherListManager>();
        for (int i = 0; i < 38; ++i) {
            // Gives 0 to 12 and 17 as NORMAL, 13 to 16 as DAILY_BONUS and 18 to 37 as BOSS.
            const Category c = i >= 18 ? Category::BOSS : i >= 13 && i <= 16 ? Category::DAILY_BONUS : Category::NORMAL;
            manager->crushers.push_back({"TestCrusher_Tiny", 100 * i, c});
        }
    }
    CrusherListManager* manager = nullptr;
};

// Counts from the first number up to but not including the second, so Iota(0, 38) is 0 to 37.
std::vector<int> Iota(int from, int to) {
    std::vector<int> v;
    for (int i = from; i < to; ++i) v.push_back(i);
    return v;
}

TEST_F(CrusherCatalogueTest, FixedNumbersAndLabels) {
    EXPECT_EQ(manager->GetNum(), 38);
    EXPECT_EQ(manager->BossWasherNoArray().front(), 18);
    EXPECT_EQ(manager->BossWasherNoArray().back(), 37);
    // Boss numbers run on without gaps from 18, so the slot k = 19 holds 37.
    for (int k = 0; k < CrusherListManager::BOSS_WASHER_NUM; ++k) EXPECT_EQ(manager->BossWasherNoArray()[k], 18 + k);
    // Labels are looked up by the enum's numeric value, so the strings must stay in the order of
    // the enumerators.
    EXPECT_EQ(CrusherListManager::CategoryStr()[static_cast<int>(Category::CLEAR_PERCENT_BONUS)], "クリア%ボーナス");
    EXPECT_EQ(CrusherListManager::CategoryStr()[static_cast<int>(Category::BOSS)], "ボス");
}

TEST_F(CrusherCatalogueTest, OutOfRangeLookupsLogAndAnswerForEntryZero) {
    // Entry 0 gets a price and category found nowhere else in the list, so an answer of 7 can be
    // traced to it and not to a general default of 0.
    manager->crushers[0].price = 7;
    manager->crushers[0].category = Category::REWARDED_VIDEO;
    struct Case {
        int no;
        int price;
        Category category;
        const char* log;
    };
    // 38 is the first number past the end and 37 the last valid one. A null log means that the
    // lookup must print nothing.
    const Case cases[] = {{-1, 7, Category::REWARDED_VIDEO, "番号が存在しません！ --> -1"},
                          {38, 7, Category::REWARDED_VIDEO, "番号が存在しません！ --> 38"},
                          {37, 3700, Category::BOSS, nullptr},
                          {13, 1300, Category::DAILY_BONUS, nullptr}};
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(manager->GetPrice(c.no), c.price) << c.no;
        EXPECT_EQ(manager->GetCategory(c.no), c.category) << c.no;
        const std::string log = testing::internal::GetCapturedStderr();
        if (c.log) EXPECT_NE(log.find(c.log), std::string::npos) << log;
        else EXPECT_EQ(log, "") << c.no;
    }
}

TEST_F(CrusherCatalogueTest, ShopOrderWalk) {
    // As created: the front exception (0, 1) changes nothing.
    EXPECT_EQ(manager->GetWasherOrder(), Iota(0, 38));
    // Two calls in a row agree (the pool is refilled every time).
    EXPECT_EQ(manager->GetWasherOrder(), Iota(0, 38));

    // The data already holds the front exception, so this one lands at position 1, which is what
    // CheckOrderInsertData(4) reports further down.
    manager->washerOrderInsertData.push_back({4, {20, 21}});
    std::vector<int> expected = {0, 1, 2, 3, 4, 20, 21};
    for (int i = 5; i < 38; ++i)
        if (i != 20 && i != 21) expected.push_back(i);
    EXPECT_EQ(manager->GetWasherOrder(), expected);
    // The repeated call must agree here as well, now that an exception has taken numbers out of
    // their usual turn.
    EXPECT_EQ(manager->GetWasherOrder(), expected);
    EXPECT_EQ(manager->CheckOrderInsertData(4), 1);
    EXPECT_EQ(manager->CheckOrderInsertData(-1), 0);
    EXPECT_EQ(manager->CheckOrderInsertData(5), -1);

    // A front exception that brings later items forward.
    manager->washerOrderInsertData = {{-1, {5, 2}}, {0, {37}}};
    // The front entry puts 5 and 2 first, then the walk starts: 0 pulls in 37, 1 follows, 2 is
    // already placed, and 3 and 4 come next. 5 and 37 are left out on their turn, so the rest runs
    // from 6 to 36.
    expected = {5, 2, 0, 37, 1, 3, 4};
    for (int i = 6; i < 37; ++i) expected.push_back(i);
    EXPECT_EQ(manager->GetWasherOrder(), expected);
}

TEST_F(CrusherCatalogueTest, InconsistentExceptionsStillListEveryCrusherOnce) {
    // Numbers out of range, repeated, or placed already are skipped.
    manager->washerOrderInsertData = {{-1, {0, 1, 1, 99}}, {2, {0, -5, 3}}, {3, {2}}};
    // At the front 0 and 1 are placed, while the second 1 and 99 are dropped. After 2, the 0 and
    // -5 are skipped and 3 is accepted; the 2 wanted after 3 is placed already. The list therefore
    // begins 0, 1, 2, 3.
    std::vector<int> order = manager->GetWasherOrder();
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // Comparing a sorted copy with 0 to 37 catches a missing number and a doubled one alike,
    // wherever it stands.
    EXPECT_EQ(sorted, Iota(0, 38));
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(CrusherCatalogueTest, BackgroundWalkHasNoFrontCase) {
    // Working buffers owned by the caller and handed to every call, so each call has to cope with
    // what the previous one left in them.
    std::vector<int> order, pool;
    // The -1 entry is an ordinary exception there, and never matches a number.
    EXPECT_EQ(CrusherListManager::BuildOrder(4, {{-1, {3}}}, false, order, pool), Iota(0, 4));
    // 3 is moved up behind 1, which leaves 2 for the end.
    EXPECT_EQ(CrusherListManager::BuildOrder(4, {{1, {3}}}, false, order, pool), (std::vector<int>{0, 1, 3, 2}));
    // With no entries even the front case must add nothing, although its exception asks for number
    // 0.
    EXPECT_EQ(CrusherListManager::BuildOrder(0, {{-1, {0}}}, true, order, pool), std::vector<int>{});
    EXPECT_TRUE(pool.empty());
}

TEST_F(CrusherCatalogueTest, InstantiatedCrusherRecordsItsRestPose) {
    CrusherScript* crusher = manager->InstantiateObj(3);
    ASSERT_NE(crusher, nullptr);
    EXPECT_EQ(crusher->transform()->Parent(), nullptr);
    // Turning the root first gives Init something to undo: it has to bring the root back to no
    // rotation.
    crusher->transform()->SetLocalEulerAngles({0, 90, 0});
    crusher->Init();
    EXPECT_NEAR(glm::length(crusher->transform()->LocalEulerAngles()), 0, 1e-4f);
    // The recorded pose is that of the striking part, relative to the root, so turning the root by
    // 90 degrees leaves the 30 as it was.
    EXPECT_NEAR(crusher->DefaultLocalPos().y, 3, 1e-5f);
    EXPECT_NEAR(crusher->DefaultRot().y, 30, 1e-3f);
    // The copy's handles point into the copy.
    ASSERT_TRUE(crusher->obj);
    EXPECT_TRUE(crusher->obj->transform()->IsChildOf(crusher->transform()));
    EXPECT_TRUE(crusher->obj->CompareTag("Crusher"));
    crusher->PlayCrushEffect();
    // The burst comes out when the particle system is updated, so one frame must pass before
    // counting.
    Frames(1);
    EXPECT_EQ(crusher->crushEffect->particleCount(), 5);

    // Out of range: entry 0's template, logged.
    testing::internal::CaptureStderr();
    EXPECT_NE(manager->InstantiateObj(99), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--> 99"), std::string::npos);

    // A missing template gives no crusher, not a crash.
    manager->crushers[1].crusher = "NoSuchCrusher";
    testing::internal::CaptureStderr();
    EXPECT_EQ(manager->InstantiateObj(1), nullptr);
    // Ends the capture started above. The text is dropped, since the test makes no demand on the
    // wording.
    testing::internal::GetCapturedStderr();
}

}  // namespace
