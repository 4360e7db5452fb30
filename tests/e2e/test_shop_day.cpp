// A new car-wash shop day begins only on the result of a boss level other than
// level 5: the day's customers come back and the day number grows, even with
// customers still left. Played through the real touch path, saved on disk.
#include "e2e/CarWashFixture.h"

#include "engine/scene/World.h"
#include "game/debug/AutoPlayer.h"
#include "game/save/GameSaveData.h"
#include "game/save/MetaGameSaveData.h"
#include "game/stage/MainScene.h"

using namespace game;

namespace {

class ShopDayE2E : public testing_support::CarWashTest {
protected:
    void Boot(int level) {
        CarWashTest::Boot([level] {
            GameSaveData::SetHighLevel(level, false);
            GameSaveData::SetPrevHighLevel(level - 1, false);
            eng::Prefs::SetInt("NUMBER_OF_REMAINING_CUSTOMERS", 2);
            eng::Prefs::SetInt("IN_GAME_DAYS", 3);
        });
    }
    void PlayOneLevel() {
        auto* p = eng::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
        p->levelsToPlay = 1;
        p->quitWhenDone = false;
        p->print = [](const std::string&) {};
        ASSERT_TRUE(app->RunUntil([p] { return p->Done(); }, 60 * 60 * 5));
        ASSERT_FALSE(p->Failed());
    }
};

TEST_F(ShopDayE2E, OnlyABossResultOtherThanLevelFiveStartsANewDay) {
    struct Case {
        int level;
        int customers;
        int day;
    };
    const Case cases[] = {{4, 2, 3}, {5, 2, 3}, {10, 5, 4}, {15, 5, 4}};
    for (const Case& c : cases) {
        Boot(c.level);
        ASSERT_EQ(MainScene::Instance()->IsBoss(), c.level % 5 == 0) << "level " << c.level;
        PlayOneLevel();
        // Read back from the disk, the way the next launch finds them.
        app.reset();
        auto store = eng::SettingsStore::Open(dir.path());
        // Level 5's treasure leads into the shop, where the player serves some of
        // the day's customers: they are never reset to a new day's five.
        if (c.level == 5)
            EXPECT_LE(store->GetInt("NUMBER_OF_REMAINING_CUSTOMERS"), c.customers) << "level " << c.level;
        else
            EXPECT_EQ(store->GetInt("NUMBER_OF_REMAINING_CUSTOMERS"), c.customers) << "level " << c.level;
        EXPECT_EQ(store->GetInt("IN_GAME_DAYS"), c.day) << "level " << c.level;
    }
}

}  // namespace
