// The double-coins offer of both result screens, the level's and the mini-game's:
// the coins it pays are the pay times where the roulette's pointer stands when
// the offer is taken, saved in one step.
#include <gtest/gtest.h>

#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "game/flow/GameManager.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/MiniGameResultManager.h"
#include "game/minigame/MiniGameScene.h"
#include "game/rewards/Roulette.h"
#include "game/save/GameSaveData.h"
#include "game/stage/MainScene.h"
#include "game/stage/ResultManager.h"
#include "support/GameE2E.h"

using namespace game;

namespace {

std::string TextOf(const eng::Ref<eng::Component>& c) { return dynamic_cast<eng::Texted*>(c.Get())->GetText(); }

class DoubleCoinsE2E : public testing_support::GameE2ETest {
protected:
    void BootWith(int coins) {
        Boot({2026, 3, 14, 12, 0, 0}, [coins] {
            GameSaveData::SetHighLevel(7, false);
            GameSaveData::SetPrevHighLevel(6, false);
            GameSaveData::SetPlayMiniGameLevel(6);  // no mini-game offer in the way
            GameSaveData::SetHavePoint(coins, true);
            eng::Prefs::SetString("PREF_NEXT_PRESENT_DAY_TIME", "2999/01/01 00:00:00");
        });
    }
    // The pointer put where a player's tap would have caught it.
    static void PointAt(Roulette* wheel, float degrees) {
        ASSERT_NE(wheel, nullptr);
        wheel->arrow->transform()->SetLocalEulerAngles({0, 0, degrees});
    }
    int Stored(const char* key) const { return eng::SettingsStore::Open(dir.path())->GetInt(key, -1); }
};

TEST_F(DoubleCoinsE2E, TheLevelResultPaysThePointersMultiplier) {
    BootWith(1000);
    StartLevel();
    MainScene::Instance()->Clear();
    Seconds(1.0f);
    ResultManager* result = ResultManager::Instance();
    const int pay = result->getPointNum;
    ASSERT_GT(pay, 0);
    const int held = GameSaveData::GetHavePoint();
    PointAt(result->roulette.Get(), 10);
    result->CompleteDoubleCoinsRewardedVideo(true);
    EXPECT_EQ(GameSaveData::GetHavePoint(), held + pay * 4) << "x5 pays four more times the pay";
    EXPECT_EQ(Stored("HAVE_POINT"), held + pay * 4);
    EXPECT_EQ(TextOf(result->getPoint), "+" + std::to_string(pay * 5));
}

TEST_F(DoubleCoinsE2E, TheMiniGameResultShowsAndPaysThePointersMultiplier) {
    BootWith(500);
    GameSaveData::SetSelectMiniGame(MiniGameScene::LINT_ROLLER);
    GameManager::Instance()->SetState(GameManager::MINIGAME);
    Frames(1);
    MiniGameBase* game = MiniGameScene::Instance()->CurrentGame();
    ASSERT_NE(game, nullptr);
    game->Clear();  // a perfect run pays 100
    MiniGameResultManager* result = MiniGameResultManager::Instance();
    ASSERT_TRUE(result->IsShow());
    ASSERT_EQ(result->getPointNum, 100);
    ASSERT_EQ(Stored("HAVE_POINT"), 600);

    // The offer reads the wheel every frame: x3 at 90 degrees, x2 at 150.
    for (auto [degrees, shown] : {std::pair{90.0f, "300"}, {150.0f, "200"}, {10.0f, "500"}}) {
        PointAt(result->roulette.Get(), degrees);
        Frames(1);
        EXPECT_EQ(TextOf(result->rewardText_0), shown) << degrees;
    }
    result->CompleteDoubleCoinsRewardedVideo(true);
    EXPECT_EQ(Stored("HAVE_POINT"), 1000);
    EXPECT_EQ(TextOf(result->getPoint), "+500");
}

}  // namespace
