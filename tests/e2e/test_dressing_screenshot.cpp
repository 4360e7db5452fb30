// What a player sees of the stage's dressing: the first level's hint before
// the first tap, a boss level's spotlights over the turntable, and a duck
// parade crossing the belt where a cleared object stood.
#include <gtest/gtest.h>

#include "content/stage/DirtObjectEvents.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/UICamera.h"
#include "game/debug/AutoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/flow/TitleScene.h"
#include "game/save/GameSaveData.h"
#include "game/stage/BossSpotLight.h"
#include "game/stage/DirtObject.h"
#include "game/stage/DuckList.h"
#include "game/stage/MainScene.h"
#include "game/stage/StageData.h"
#include "game/stage/StageManager.h"
#include "game/util/TutorialAnimation.h"
#include "support/GameScreenshot.h"

using namespace eng;

namespace {

class DressingScreenshotTest : public testing_support::GameScreenshotTest {
protected:
    static void SetUpTestSuite() { OpenWindow(450, 800); }

    game::AutoPlayer* Player(int levels) {
        auto* p = GameObject::Create("AutoPlayer")->AddComponent<game::AutoPlayer>();
        p->levelsToPlay = levels;
        p->missChance = 0;
        p->quitWhenDone = false;
        p->print = [](const std::string&) {};
        return p;
    }
    static game::GameManager::StateType State() { return game::GameManager::Instance()->CurrentState(); }
    // The title's play button, pressed by a finger.
    void PressPlay() {
        auto* title = FindObjectOfType<game::TitleScene>();
        ASSERT_NE(title, nullptr);
        const Vector3 w = title->rootObj->transform()->Find("PlayButton")->Position();
        const Vector3 s = UICamera::Find()->camera()->WorldToScreenPoint(w);
        InputScript::BeginTouch(7, {s.x, s.y});
        Frames(1);
        InputScript::EndTouch(7);
        Frames(1);
    }
    // The events of the stage's object `i`.
    static content::level::DirtObjectEvents* EventsOf(int i) {
        return Stage()->ObjectList()[i]->GetComponent<content::level::DirtObjectEvents>();
    }
    static game::StageData* Stage() { return game::StageManager::Instance()->StageObj(); }
};

using testing_support::Shot;

bool White(const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
bool Yellow(const Color& c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f; }
float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// The share of pixels around a point of the world that pass a test.
template <class F>
float AroundWorld(const Shot& shot, const Vector3& world, int r, F pass) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    int yes = 0, n = 0;
    for (int y = static_cast<int>(s.y) - r; y <= static_cast<int>(s.y) + r; ++y)
        for (int x = static_cast<int>(s.x) - r; x <= static_cast<int>(s.x) + r; ++x, ++n)
            if (x >= 0 && y >= 0 && x < shot.w && y < shot.h) yes += pass(shot.At(x, y)) ? 1 : 0;
    return n ? static_cast<float>(yes) / n : 0;
}

float MeanLuma(const Shot& shot, Rect r) {
    float sum = 0;
    int n = 0;
    for (float y = r.y; y < r.yMax(); y += 4)
        for (float x = r.x; x < r.xMax(); x += 4, ++n) sum += Luma(shot.AtInterface(x, y));
    return n ? sum / n : 0;
}

}  // namespace

TEST_F(DressingScreenshotTest, TheFirstLevelShowsTheHintUntilTheFirstTap) {
    BootToTitle();
    // Play, then nothing: the hint waits for the tap.
    PressPlay();
    ASSERT_TRUE(app->RunUntil([] { return State() == game::GameManager::MAIN; }, 60));
    Frames(70);
    auto* hint = FindObjectOfType<game::TutorialAnimation>();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->IsShown());
    const Shot shot = Render("dressing_hint.png");
    // The words in white over the belt, below the tap spot.
    EXPECT_GT(shot.Share({375 - 200, 317 - 22, 400, 44}, White), 0.15f);

    // The crate with a worker beside it comes near; cleared, the worker dances.
    Player(1);
    ASSERT_TRUE(app->RunUntil([] { return Stage()->ObjectList()[2]->transform()->Position().z > -3.0f; }, 60 * 20));
    Render("dressing_figure.png");
    ASSERT_TRUE(app->RunUntil([this] { return EventsOf(2)->Cleared(); }, 60 * 20));
    Frames(50);
    const Shot dancing = Render("dressing_dance.png");
    // The worker dances where the crate stood: its red shirt among the pieces.
    auto* dirt = Stage()->ObjectList()[2]->GetComponent<game::DirtObject>();
    const Vector3 at = dirt->animator->transform()->Position() + Vector3(0, 0.5f, 0);
    EXPECT_GT(AroundWorld(dancing, at, 6, [](const Color& c) { return c.r > 0.7f && c.g < 0.5f && c.b < 0.6f; }), 0.1f);

    // The green crate is foamy: its hit throws pink foam and leaves a cap.
    ASSERT_TRUE(app->RunUntil([this] { return EventsOf(6)->Hits() > 0; }, 60 * 20));
    Frames(8);
    Render("dressing_foam.png");
}

TEST_F(DressingScreenshotTest, ABossLevelHasSwayingSpotlightsOverItsTurntable) {
    game::GameSaveData::SetHighLevel(5, false);
    game::GameSaveData::SetPlayMiniGameLevel(5);  // no mini-game offer in the way
    BootToTitle();
    Player(1);
    ASSERT_TRUE(app->RunUntil([] { return State() == game::GameManager::MAIN; }, 600));
    // The safe on its turntable comes in under the lights.
    ASSERT_TRUE(app->RunUntil([] { return Stage()->ObjectList()[1]->transform()->Position().z > -4.0f; }, 60 * 10));
    const Shot lit = Render("dressing_boss.png");
    // The same frame without the gantry: the beams brightened the belt and
    // the ground on both sides of it, under the gantry.
    GameObject* rig = FindObjectOfType<game::BossSpotLight>()->gameObject();
    rig->SetActive(false);
    const Shot dark = Render("dressing_boss_unlit.png");
    rig->SetActive(true);
    const Rect under{100, 760, 550, 260};
    EXPECT_GT(MeanLuma(lit, under), MeanLuma(dark, under) + 0.03f);
    // The turntable's steel disc shows beside the safe on it.
    auto* table = Stage()->ObjectList()[1]->GetComponent<game::DirtObject>();
    ASSERT_TRUE(table->GetRotateObjFlg());
    const Vector3 disc = table->rotateObj->Position() + Vector3(0, 0.06f, 1.1f);
    EXPECT_GT(AroundWorld(lit, disc, 4, [](const Color& c) { return Luma(c) > 0.55f; }), 0.3f);
}

TEST_F(DressingScreenshotTest, AClearedObjectSetsOffADuckParadeAcrossTheBelt) {
    game::GameSaveData::SetHighLevel(3, false);  // Glass aisle: its sixth object has the parade
    BootToTitle();
    Player(1);
    ASSERT_TRUE(app->RunUntil(
        [] {
            for (auto* list : World::Current()->FindObjectsOfType<game::DuckList>())
                if (list->isStart && list->transform()->Parent() == (Stage() ? Stage()->transform() : nullptr)) return true;
            return false;
        },
        60 * 40));
    Frames(60);
    const Shot shot = Render("dressing_parade.png");
    // The ducks on the belt are yellow where the camera sees them.
    int seen = 0;
    for (auto* list : World::Current()->FindObjectsOfType<game::DuckList>()) {
        if (!list->isStart || list->transform()->Parent() != Stage()->transform()) continue;
        for (auto& duck : list->duckList)
            seen += AroundWorld(shot, duck->transform()->Position() + Vector3(0, 0.2f, 0), 3, Yellow) > 0.3f ? 1 : 0;
    }
    EXPECT_GE(seen, 2);
}
