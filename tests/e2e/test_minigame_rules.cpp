// The near misses of the mini-games, played through the touch path: what looks
// like dealing with an object but is not, by the type's own rule, counts
// nothing, and the proper move right after it counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/scene/Transform.h"
#include "game/flow/GameManager.h"
#include "game/minigame/MiniGameScene.h"
#include "game/minigame/kit/CoveragePatch.h"
#include "game/minigame/kit/FieldLayout.h"
#include "game/minigame/types/LaundryGame.h"
#include "game/minigame/types/PoolCleaningGame.h"
#include "game/minigame/types/PutThingsAwayGame.h"
#include "game/minigame/types/SnowBlowerGame.h"
#include "game/minigame/types/WipeGlassesGame.h"
#include "game/save/GameSaveData.h"
#include "support/GameBoot.h"
#include "support/Headless.h"

using namespace game;
using eng::Vector2;

namespace {

class MiniGameRulesE2E : public testing_support::HeadlessTest {
protected:
    template <class T>
    T* Enter(int type) {
        testing_support::RunGameToTitle(*app);
        GameSaveData::SetSelectMiniGame(type);
        GameManager::Instance()->SetState(GameManager::MINIGAME);
        Frames(1);
        game = MiniGameScene::Instance()->CurrentGame();
        // The first touch only starts the run.
        Tap({0, 0});
        return dynamic_cast<T*>(game);
    }
    Vector2 Screen(Vector2 field) const {
        const eng::Vector3 s = game->FieldToScreen({field.x, 0, field.y});
        return {s.x, s.y};
    }
    // A drag through field points, one a frame, then a lift.
    void Drag(const std::vector<Vector2>& points) {
        ++finger;
        eng::InputScript::BeginTouch(finger, Screen(points.front()));
        Frames(1);
        for (size_t i = 1; i < points.size(); ++i) {
            eng::InputScript::MoveTouch(finger, Screen(points[i]));
            Frames(1);
        }
        eng::InputScript::EndTouch(finger);
        Frames(1);
    }
    void Tap(Vector2 field) { Drag({field}); }
    // `n` points a frame apart on the straight line from a to b.
    static std::vector<Vector2> Line(Vector2 a, Vector2 b, int n) {
        std::vector<Vector2> out;
        for (int k = 0; k <= n; ++k) out.push_back(a + (b - a) * (static_cast<float>(k) / n));
        return out;
    }

    MiniGameBase* game = nullptr;
    int finger = 300;
};

TEST_F(MiniGameRulesE2E, ATidyToyLetGoOnAnotherShapesSpotHopsBackAndOnItsOwnItStays) {
    auto* tidy = Enter<PutThingsAwayGame>(MiniGameScene::PUT_THINGS_AWAY);
    ASSERT_NE(tidy, nullptr);
    MiniGameObjectBase* toy = tidy->objectList[0].Get();
    const Vector2 home = Flat(toy->transform()->LocalPosition());
    const PutThingsAwayGame::Spot* wrong = nullptr;
    for (const auto& s : tidy->spots)
        if (s.kind != toy->kind) wrong = &s;
    ASSERT_NE(wrong, nullptr);
    Drag(Line(home, wrong->at, 30));
    Frames(40);
    EXPECT_EQ(tidy->score, 0);
    EXPECT_LT(glm::length(Flat(toy->transform()->LocalPosition()) - home), 0.05f) << "back where it was picked up";

    const PutThingsAwayGame::Spot* right = tidy->FreeSpotFor(toy->kind, home);
    ASSERT_NE(right, nullptr);
    Drag(Line(home, right->at, 30));
    Frames(20);
    EXPECT_EQ(tidy->score, 1);
    EXPECT_TRUE(right->taken);
    EXPECT_TRUE(toy->IsDone());
}

TEST_F(MiniGameRulesE2E, APoolNetPokedSlowlyPushesTheLeafAwayAQuickSweepSkimsIt) {
    auto* pool = Enter<PoolCleaningGame>(MiniGameScene::POOL_CLEANING);
    ASSERT_NE(pool, nullptr);
    pool->drift = 0;
    auto* leaf = dynamic_cast<FloatingLeaf*>(pool->objectList[0].Get());
    leaf->velocity = {0, 0};
    const Vector2 at = Flat(leaf->transform()->LocalPosition());
    // Creeping up on it, far slower than a skim.
    const float slow = pool->skimSpeed * 0.3f / 60.0f;
    Drag(Line(at - Vector2(0, 1.0f), at, static_cast<int>(1.0f / slow)));
    EXPECT_EQ(pool->score, 0);
    EXPECT_FALSE(leaf->IsDone());

    const Vector2 now = Flat(leaf->transform()->LocalPosition());
    const float fast = pool->skimSpeed * 2.0f / 60.0f;
    Drag(Line(now - Vector2(0, 1.0f), now + Vector2(0, 1.0f), static_cast<int>(2.0f / fast)));
    EXPECT_TRUE(leaf->IsDone());
    EXPECT_GE(pool->score, 1);
}

TEST_F(MiniGameRulesE2E, GlassesPolishedInCirclesComeCleanFasterThanWipedStraight) {
    auto* glasses = Enter<WipeGlassesGame>(MiniGameScene::WIPE_GLASSES);
    ASSERT_NE(glasses, nullptr);
    auto* a = dynamic_cast<CoveragePatch*>(glasses->objectList[0].Get());
    auto* b = dynamic_cast<CoveragePatch*>(glasses->objectList[1].Get());
    ASSERT_TRUE(a && b);
    // The same length of stroke over each, at the same pace: straight back
    // and forth over one, little circles over the other.
    std::vector<Vector2> straight, round;
    const float r = 0.25f, step = 0.0625f;
    float x = 0, dx = step;
    for (int k = 0; k < 80; ++k) {
        straight.push_back(a->Centre() + Vector2(x, 0));
        if (std::fabs(x + dx) > 0.5f) dx = -dx;
        x += dx;
        round.push_back(b->Centre() + Vector2(std::cos(k * step / r), std::sin(k * step / r)) * r);
    }
    Drag(straight);
    Drag(round);
    EXPECT_GT(b->Grid().CleanShare(), a->Grid().CleanShare() + 0.15f)
        << "straight " << a->Grid().CleanShare() << ", round " << b->Grid().CleanShare();
}

TEST_F(MiniGameRulesE2E, TheSnowBlowerDrivesToTheEndOfTheSnowItClearsAndCrossesClearGroundToMore) {
    auto* snow = Enter<SnowBlowerGame>(MiniGameScene::SNOW_BLOWER);
    ASSERT_NE(snow, nullptr);
    using Cell = SnowBlowerGame::Cell;
    const int rows = snow->Rows();
    std::vector<bool> map(snow->objectList.size(), true);
    // Up the first column from the parking spot: to the far edge.
    auto up = snow->Route({0, -1}, 0, 1, map);
    ASSERT_EQ(static_cast<int>(up.size()), rows);
    EXPECT_EQ(up.back(), (Cell{0, rows - 1}));
    // Along a row whose first two squares are clear: over them, then on
    // through the snow to the end of it.
    map[0 * snow->cols + 1] = false;
    map[0 * snow->cols + 2] = false;
    map[0 * snow->cols + 3] = true;
    auto across = snow->Route({0, 0}, 1, 0, map);
    EXPECT_EQ(across.back(), (Cell{3, 0}));
    // Into the snow of a column whose top is already clear: it stops at the
    // last snowy square.
    map[(rows - 1) * snow->cols + 2] = false;
    map[(rows - 2) * snow->cols + 2] = false;
    auto column = snow->Route({2, 0}, 0, 1, map);
    EXPECT_EQ(column.back(), (Cell{2, rows - 3}));
    // Off the path there is nowhere to go.
    EXPECT_TRUE(snow->Route({0, 0}, -1, 0, map).empty());

    // And a real swipe: the blower clears the first column as it goes.
    Drag(Line(snow->CellCentre({0, -1}), snow->CellCentre({0, -1}) + Vector2(0, 1.2f), 8));
    Frames(static_cast<int>(60.0f * (rows + 1) / snow->tilesPerSecond) + 10);
    EXPECT_EQ(snow->score, rows);
    EXPECT_EQ(snow->BlowerCell(), (Cell{0, rows - 1}));
}

TEST_F(MiniGameRulesE2E, ALaundryThrowTooSoftComesBackToTheBasketAFirmOneGoesIn) {
    auto* laundry = Enter<LaundryGame>(MiniGameScene::LAUNDRY);
    ASSERT_NE(laundry, nullptr);
    auto* g = dynamic_cast<Garment*>(laundry->objectList[0].Get());
    const Vector2 from = Flat(g->transform()->LocalPosition());
    const Vector2 dir = glm::normalize(Vector2(laundry->doorCentre.x, laundry->frontLine) - from);
    // A flick at a walking pace: it slides a little way and stops.
    Drag(Line(from, from + dir * (1.5f / 60.0f * 6), 6));
    Frames(120);
    EXPECT_EQ(laundry->score, 0);
    EXPECT_FALSE(g->flying);
    EXPECT_TRUE(laundry->basket.Contains(Flat(g->transform()->LocalPosition()))) << "tossed back into the basket";

    // Grabbed again, drawn back to the basket's bottom and swung hard at the door.
    const Vector2 again = Flat(g->transform()->LocalPosition());
    const Vector2 start{again.x, laundry->basket.min.y + 0.1f};
    const Vector2 aim = glm::normalize(Vector2(laundry->doorCentre.x, laundry->frontLine) - start);
    const float d = glm::length(Vector2(laundry->doorCentre.x, laundry->frontLine) - start);
    const float speed = std::min(laundry->maxThrow, std::sqrt(2 * laundry->friction * d) * 1.2f);
    std::vector<Vector2> swing = Line(again, start, 10);
    for (int k = 1; k <= 6; ++k) swing.push_back(start + aim * (speed / 60.0f * k));
    Drag(swing);
    Frames(120);
    EXPECT_TRUE(g->IsDone());
    EXPECT_EQ(laundry->score, 1);
}

}  // namespace
