// What a player sees of the mini-games: the offer over the title, every type's
// field in the middle of a run, and both result titles, checked on a few
// regions (see support/GameScreenshot.h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/World.h"
#include "game/debug/AutoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/MiniGameCheckManager.h"
#include "game/minigame/MiniGameResultManager.h"
#include "game/minigame/MiniGameScene.h"
#include "game/save/GameSaveData.h"
#include "support/GameScreenshot.h"

using namespace eng;
using game::MiniGameScene;
using testing_support::Shot;

namespace {

class MiniGameScreenshotTest : public testing_support::GameScreenshotTest {
protected:
    static void SetUpTestSuite() { OpenWindow(450, 800); }

    void Play() {
        auto* p = GameObject::Create("AutoPlayer")->AddComponent<game::AutoPlayer>();
        p->levelsToPlay = 3;
        p->quitWhenDone = false;
        p->print = [](const std::string&) {};
    }
    // Into a type straight from the title, the way the debug window goes.
    MiniGameScene* Enter(int type) {
        game::GameSaveData::SetSelectMiniGame(type);
        game::GameManager::Instance()->SetState(game::GameManager::MINIGAME);
        return MiniGameScene::Instance();
    }
};

bool Green(const Color& c) { return c.g > c.r + 0.15f && c.g > c.b + 0.1f; }
bool Orange(const Color& c) { return c.r > 0.85f && c.g > 0.45f && c.g < 0.75f && c.b < 0.35f; }
bool Blue(const Color& c) { return c.b > 0.75f && c.r < 0.45f; }

}  // namespace

// The share of a region where two shots differ clearly.
float Changed(const Shot& a, const Shot& b, Rect r) {
    int changed = 0, n = 0;
    for (float y = r.y; y < r.yMax(); y += 8)
        for (float x = r.x; x < r.xMax(); x += 8, ++n) {
            const Color p = a.AtInterface(x, y), q = b.AtInterface(x, y);
            changed += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.15f ? 1 : 0;
        }
    return n ? static_cast<float>(changed) / n : 0;
}

TEST_F(MiniGameScreenshotTest, EveryTypeInTheMiddleOfARun) {
    BootToTitle();
    const Shot title = Render("title.png");
    for (int type = 0; type < MiniGameScene::MAX; ++type) {
        SCOPED_TRACE(MiniGameScene::TypeName(type));
        MiniGameScene* scene = Enter(type);
        if (!scene->HasGame(type)) continue;
        game::MiniGameBase* g = scene->CurrentGame();
        Frames(2);
        const Shot start = Render((std::string("minigame_") + MiniGameScene::TypeName(type) + "_start.png").c_str());
        Play();
        ASSERT_TRUE(app->RunUntil([&] { return g->score * 10 >= g->GetScore() * 4; }, 60 * 60));
        Frames(3);
        const Shot mid = Render((std::string("minigame_") + MiniGameScene::TypeName(type) + ".png").c_str());
        // The field fills the screen behind the interface: nothing of the title.
        EXPECT_GT(Changed(mid, title, {100, 300, 550, 700}), 0.6f);
        // Play has changed the field: objects are gone, the tool has moved.
        EXPECT_GT(Changed(mid, start, {60, 250, 630, 800}), 0.01f);
        // The start prompt is gone once the run is under way.
        EXPECT_FALSE(scene->startSprite->activeInHierarchy());
        // The player is gone before the title is back: on the title it would
        // open the daily gift or the profile, which would stay over the next field.
        for (auto* p : World::Current()->FindObjectsOfType<game::AutoPlayer>()) Destroy(p->gameObject());
        Frames(1);
        scene->BackToTitle();
        Frames(2);
    }
}

TEST_F(MiniGameScreenshotTest, TheOfferAndBothResultTitles) {
    BootToTitle();
    // Three levels cleared: the offer stands over the title.
    game::GameSaveData::SetHighLevel(4, false);
    Frames(2);
    auto* offer = game::MiniGameCheckManager::Instance();
    ASSERT_TRUE(offer->IsShow());
    Frames(120);  // no-thanks has come up, the glow has turned
    const Shot shot = Render("minigame_offer.png");
    EXPECT_GT(shot.Share({375 - 150, 667 - 270 + 40 - 50, 300, 100}, Green), 0.4f);  // play
    EXPECT_TRUE(offer->noThanksButton->activeSelf());

    offer->ClickPlayButton();
    MiniGameScene* scene = MiniGameScene::Instance();
    ASSERT_EQ(game::GameManager::Instance()->CurrentState(), game::GameManager::MINIGAME);
    scene->CurrentGame()->Clear();
    Frames(90);
    const Shot perfect = Render("minigame_result_perfect.png");
    // The perfect title is the orange banner, the plain one the blue.
    const Rect banner{375 - 200, 667 + 300 - 40, 400, 80};
    EXPECT_GT(perfect.Share(banner, Orange), 0.1f);
    EXPECT_LT(perfect.Share(banner, Blue), 0.03f);
    EXPECT_EQ(game::MiniGameResultManager::Instance()->getPointNum, 100);
    game::MiniGameResultManager::Instance()->ClickNextButton();
    Frames(2);

    scene = Enter(MiniGameScene::SelectedType());
    scene->ToResult();
    Frames(90);
    const Shot plain = Render("minigame_result.png");
    EXPECT_GT(plain.Share(banner, Blue), 0.1f);
    EXPECT_LT(plain.Share(banner, Orange), 0.03f);
    EXPECT_EQ(game::MiniGameResultManager::Instance()->getPointNum, 50);
}
