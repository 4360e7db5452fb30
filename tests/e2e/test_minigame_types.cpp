// Every mini-game type played headless from a fixed seed by the autoplay
// player, through the real touch path: each run ends perfect, with every
// object dealt with by the type's own rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "game/debug/AutoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/MiniGameScene.h"
#include "game/save/GameSaveData.h"
#include "game/stage/MainScene.h"
#include "support/GameBoot.h"
#include "support/Headless.h"

using namespace game;

namespace {

class MiniGameTypesE2E : public testing_support::HeadlessTest, public ::testing::WithParamInterface<int> {};

TEST_P(MiniGameTypesE2E, TheScriptedPlayerClearsTheType) {
    testing_support::RunGameToTitle(*app);
    if (HasFatalFailure()) return;
    const int type = GetParam();
    GameSaveData::SetSelectMiniGame(type);
    GameManager::Instance()->SetState(GameManager::MINIGAME);
    MiniGameScene* scene = MiniGameScene::Instance();
    ASSERT_TRUE(scene->HasGame(type));
    MiniGameBase* game = scene->CurrentGame();
    const int all = game->GetScore();
    EXPECT_GE(all, 5);
    EXPECT_LE(all, 40);

    std::vector<std::string> lines;
    auto* p = eng::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
    p->levelsToPlay = 5;
    p->quitWhenDone = false;
    p->print = [&lines](const std::string& l) { lines.push_back(l); };
    ASSERT_TRUE(app->RunUntil([&] { return !lines.empty() || p->Done(); }, 60 * 200));
    ASSERT_FALSE(p->Failed()) << lines.back() << " with " << game->Remaining() << " objects left";
    const std::string expected = std::string("minigame: ") + MiniGameScene::TypeName(type) + " perfect " +
                                 std::to_string(all) + "/" + std::to_string(all) + " +100 coins in ";
    EXPECT_EQ(lines[0].rfind(expected, 0), 0u) << lines[0];
    EXPECT_EQ(game->Remaining(), 0);
    EXPECT_TRUE(scene->IsPerfect());
    EXPECT_EQ(GameSaveData::GetHavePoint(), 100);
    // The player presses next once the coins have counted up: back at the title.
    ASSERT_TRUE(app->RunUntil([] { return GameManager::Instance()->CurrentState() == GameManager::TITLE; }, 60 * 8));
    EXPECT_FALSE(scene->rootObj->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(EveryType, MiniGameTypesE2E,
                         ::testing::Range(0, static_cast<int>(MiniGameScene::MAX)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(MiniGameScene::TypeName(info.param));
                         });

}  // namespace
