// What a player sees of the main stage: the title, a level in play with the
// pieces of broken objects on the belt, and a perfect result, checked on a few
// regions (see support/GameScreenshot.h).
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/scene/World.h"
#include "engine/ui/UICamera.h"
#include "game/debug/AutoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/stage/BrokenObject.h"
#include "game/stage/MainScene.h"
#include "game/stage/ResultManager.h"
#include "game/stage/StageData.h"
#include "game/stage/StageManager.h"
#include "support/GameScreenshot.h"

using namespace eng;

namespace {

class StageScreenshotTest : public testing_support::GameScreenshotTest {
protected:
    static void SetUpTestSuite() { OpenWindow(450, 800); }

    game::AutoPlayer* Player() {
        auto* p = GameObject::Create("AutoPlayer")->AddComponent<game::AutoPlayer>();
        p->levelsToPlay = 1;
        p->missChance = 0;
        p->quitWhenDone = false;
        p->print = [](const std::string&) {};
        return p;
    }
};

using testing_support::Shot;

bool Green(const Color& c) { return c.g > c.r + 0.15f && c.g > c.b + 0.1f; }
bool Gold(const Color& c) { return c.r > 0.8f && c.g > 0.55f && c.b < 0.45f; }
bool White(const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
// The belt's dark blue rubber.
bool Belt(const Color& c) { return c.b > c.r + 0.08f && c.b < 0.75f && c.r < 0.5f; }

int PiecesOnTheBelt() {
    int n = 0;
    for (auto* piece : World::Current()->FindObjectsOfType<game::BrokenObject>()) n += piece->transform()->Position().y > -0.5f ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(StageScreenshotTest, TitleLevelInPlayAndAPerfectResult) {
    BootToTitle();
    const Shot title = Render("stage_title.png");
    // The play button is green, the level label white, the belt runs up the middle.
    EXPECT_GT(title.Share({375 - 150, 197 - 50, 300, 100}, Green), 0.5f);
    EXPECT_GT(title.Share({375 - 120, 1179 - 24, 240, 48}, White), 0.15f);
    EXPECT_GT(title.Share({300, 560, 150, 120}, Belt), 0.5f);

    Player();
    game::StageData* stage = nullptr;
    // Until three objects are down and the last one's pieces lie on the belt.
    ASSERT_TRUE(app->RunUntil(
        [&] {
            auto* sm = game::StageManager::Instance();
            stage = sm ? sm->StageObj() : nullptr;
            return stage && stage->GetDestroyObjNum() >= 3 && PiecesOnTheBelt() >= 5;
        },
        60 * 30));
    Frames(12);
    const Shot play = Render("stage_play.png");
    EXPECT_GE(PiecesOnTheBelt(), 5);
    // The bar fills from the left: 30 % green, the rest dark.
    const float barY = 667 + 430;
    EXPECT_GT(play.Share({375 - 240, barY - 8, 100, 16}, Green), 0.5f);
    EXPECT_LT(play.Share({375 + 140, barY - 8, 100, 16}, Green), 0.05f);
    // The title controls are gone: no green play button.
    EXPECT_LT(play.Share({375 - 150, 197 - 50, 300, 100}, Green), 0.1f);

    ASSERT_TRUE(app->RunUntil(
        [] { return game::GameManager::Instance()->CurrentState() == game::GameManager::RESULT; }, 60 * 40));
    ASSERT_EQ(game::MainScene::Instance()->CurrentClearType, game::MainScene::PER_100);
    Frames(60);  // the stars have landed, the banner has bounced in
    const Shot result = Render("stage_result_perfect.png");
    // Three gold stars in their slots.
    const float starX[3] = {375 - 150, 375, 375 + 150}, starY[3] = {667 + 150, 667 + 185, 667 + 150};
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(result.Share({starX[i] - 30, starY[i] - 30, 60, 60}, Gold), 0.4f) << "star " << i;
    // The next button is green and the badge says what was paid.
    EXPECT_GT(result.Share({375 - 140, 197 - 45, 280, 90}, Green), 0.5f);
    EXPECT_EQ(game::ResultManager::Instance()->getPointNum, 100);
}
