// The stage's dressing in the real game, played headless through the touch
// path: the first-play hint, the boss turntable under its spotlights, figures
// that dance and parades that set off when their object is cleared, the spray
// every hit throws, and the ducks it knocks over.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "content/stage/DirtObjectEvents.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/UICamera.h"
#include "game/debug/AutoPlayer.h"
#include "game/debug/DebugManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TitleScene.h"
#include "game/save/GameSaveData.h"
#include "game/stage/BossSpotLight.h"
#include "game/stage/ClearMove.h"
#include "game/stage/ControllerManager.h"
#include "game/stage/CrushObject.h"
#include "game/stage/CrusherScript.h"
#include "game/stage/DirtObject.h"
#include "game/stage/DuckList.h"
#include "game/stage/DuckObj.h"
#include "game/stage/MainScene.h"
#include "game/stage/StageData.h"
#include "game/stage/StageManager.h"
#include "game/stage/WasherEffect.h"
#include "game/util/ScreenShotScript.h"
#include "game/util/TutorialAnimation.h"
#include "game/util/testeffect.h"
#include "support/GameBoot.h"
#include "support/Headless.h"

using namespace game;
using eng::GameObject;
using eng::Vector3;

namespace {

// Plays real levels from a saved state and looks at the scenery around the objects. Boot seeds a
// store in the temp folder and stops at the title; Play then presses the button through the touch
// path, and an AutoPlayer does the washing while Until steps frames up to a limit. The static
// helpers look up the current stage on every call, so they follow the game from level to level,
// whereas a pointer a test has kept belongs to the stage it was taken from.
class DressingE2E : public testing_support::HeadlessTest {
protected:
    void TearDown() override {
        HeadlessTest::TearDown();
        DebugManager::SetDebug(false);
    }

    // The game on a store in the temp folder, from the saved level `level`.
    void Boot(int level = 1, bool debug = false) {
        // Set before the game is built, because the debug helpers are looked for right after the
        // boot. The flag is static, so TearDown puts it back for the next test.
        DebugManager::SetDebug(debug);
        // Level 1 writes no high level and so relies on the store's own start value. A second Boot
        // in one test uses the same folder, and the seeding then overwrites the earlier progress.
        testing_support::BootGameToTitle(app, dir.path(), [level] {
            if (level > 1) GameSaveData::SetHighLevel(level, false);
            GameSaveData::SetPlayMiniGameLevel(level);  // no mini-game offer in the way
        });
    }
    // Takes a point of the interface and turns it into screen pixels with the UI camera, as
    // scripted touches are given in pixels. Press and release fall in separate frames so the game
    // sees both, and each tap gets a finger number of its own: 201, 202 and so on.
    void TapAt(Vector3 interfacePoint) {
        const Vector3 s = eng::UICamera::Find()->camera()->WorldToScreenPoint(interfacePoint);
        eng::InputScript::BeginTouch(++finger, {s.x, s.y});
        Frames(1);
        eng::InputScript::EndTouch(finger);
        Frames(1);
    }
    // PLAY on the title, as a player presses it.
    void Play() {
        auto* title = eng::FindObjectOfType<TitleScene>();
        ASSERT_NE(title, nullptr);
        TapAt(title->rootObj->transform()->Find("PlayButton")->Position());
        ASSERT_TRUE(app->RunUntil([] { return State() == GameManager::MAIN; }, 60));
    }
    // A player that never misses, prints nothing and leaves the app running when its levels are
    // done, so the test can go on checking. It acts only as frames run, so follow it with Until.
    AutoPlayer* Player(int levels = 1) {
        auto* p = GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
        p->levelsToPlay = levels;
        p->missChance = 0;
        p->quitWhenDone = false;
        p->print = [](const std::string&) {};
        return p;
    }
    // The limit is game time at 60 frames a second: the default 40 seconds is 2400 frames. Returns
    // whether the condition came true, so wrap it in an assertion.
    bool Until(const std::function<bool()>& done, float seconds = 40) {
        return app->RunUntil(done, static_cast<int64_t>(seconds * 60));
    }

    static GameManager::StateType State() { return GameManager::Instance()->CurrentState(); }
    static StageData* Stage() { return StageManager::Instance()->StageObj(); }
    // Counts from zero along the stage's list, so the sixth object is Object(5). There is no range
    // check.
    static CrushObject* Object(int i) { return Stage()->ObjectList()[i].Get(); }
    static DirtObject* Dirt(int i) { return Object(i)->GetComponent<DirtObject>(); }
    static content::level::DirtObjectEvents* Events(int i) {
        return Object(i)->GetComponent<content::level::DirtObjectEvents>();
    }
    // The water spray on the placed crusher.
    static WasherEffect* CrusherSpray() {
        // Null while no crusher is placed, so callers test the result before use.
        CrusherScript* c = ControllerManager::Instance()->CrusherObj();
        return c ? c->gameObject()->GetComponentInChildren<WasherEffect>() : nullptr;
    }

    testing_support::TempDir dir;
    int finger = 200;
};

// The turn about the upright axis in degrees. It can wrap past 360, so differences between two
// turns need the modulo used below.
float TurnOf(const eng::Transform* t) { return t->LocalEulerAngles().y; }

}  // namespace

TEST_F(DressingE2E, TheFirstLevelShowsTheHintUntilTheFirstTapAndNeverAgain) {
    Boot();
    auto* hint = eng::FindObjectOfType<TutorialAnimation>(true);
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->IsShown()) << "not on the title";
    Play();
    Frames(2);
    EXPECT_TRUE(hint->IsShown());
    Frames(180);
    EXPECT_TRUE(hint->IsShown()) << "it waits for the tap";
    EXPECT_FALSE(GameSaveData::IsPlayedTutorial());

    TapAt({375, 760, 0});  // the belt
    Frames(2);
    EXPECT_FALSE(hint->IsShown());
    EXPECT_TRUE(GameSaveData::IsPlayedTutorial());
    // Saved at once: another run of the game finds it played.
    auto reopened = eng::SettingsStore::Open(dir.path());
    EXPECT_EQ(reopened->GetInt("PREF_PLAY_TUTORIAL", 0), 1);

    Player(2);
    // Both conditions are needed: the high level rises when the first level is won, and MAIN then
    // means the second one is being played.
    ASSERT_TRUE(Until([] { return GameSaveData::GetHighLevel() == 2 && State() == GameManager::MAIN; }));
    // Half a second in which a hint shown by mistake would have appeared.
    Frames(30);
    EXPECT_FALSE(hint->IsShown());
}

TEST_F(DressingE2E, ABossLevelTurnsItsTurntableUnderSwayingSpotlightsAndTurnsItBackAtTheResult) {
    Boot(5);
    ASSERT_TRUE(MainScene::Instance()->IsBoss());
    auto* lights = eng::FindObjectOfType<BossSpotLight>();
    ASSERT_NE(lights, nullptr) << "the boss backdrop has its spotlights";
    ASSERT_EQ(lights->spotlights.size(), 4u);
    // Taken on the title, to compare with the angle after a second of play.
    const float before = lights->spotlights[0]->LocalEulerAngles().z;
    Play();
    DirtObject* table = Dirt(1);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->GetRotateObjFlg()) << "the safe stands on a turntable";
    const float start = TurnOf(table->rotateObj.Get());
    Frames(60);
    // Thirty degrees in 60 frames. Adding 360 keeps the difference positive across the wrap: from
    // 350 to 20 gives 20 - 350 + 360 = 30.
    EXPECT_NEAR(std::fmod(TurnOf(table->rotateObj.Get()) - start + 360.0f, 360.0f), 30.0f, 1.0f);
    EXPECT_NE(lights->spotlights[0]->LocalEulerAngles().z, before) << "the lights sway";

    Player();
    ASSERT_TRUE(Until([] { return State() == GameManager::RESULT; }));
    Frames(20);  // a third of a second: the return takes 0.2 s
    const float back = TurnOf(table->rotateObj.Get());
    // Brings the difference into -180 to 180, so that a table just short of a full turn counts as
    // near: 359.8 against 0 gives 899.8, modulo 360 is 179.8, less 180 is -0.2.
    EXPECT_NEAR(std::fmod(back - table->DefaultLocalEulerAngles().y + 360.0f + 180.0f, 360.0f) - 180.0f, 0.0f, 0.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(TurnOf(table->rotateObj.Get()), back) << "and stays there";
}

TEST_F(DressingE2E, ClearedObjectsSetTheirFiguresDancingAndTheirParadesOff) {
    Boot(3);  // Glass aisle: the jar with the parade is the sixth object
    Play();
    DirtObject* parade = Dirt(5);
    ASSERT_NE(parade, nullptr);
    ASSERT_TRUE(parade->isMove);
    DuckList* ducks = parade->clearMove->duckList.Get();
    ASSERT_NE(ducks, nullptr);
    EXPECT_FALSE(ducks->isStart);
    for (auto& d : ducks->duckList) EXPECT_FALSE(d->activeSelf());
    Player();
    // The parade belongs to this object, so the wait is for its hit points to run out and not for
    // the end of the level.
    ASSERT_TRUE(Until([] { return Object(5)->HP() <= 0; }));
    Frames(2);
    EXPECT_TRUE(ducks->isStart);
    const float x = ducks->duckList[0]->transform()->Position().x;
    Frames(30);
    EXPECT_TRUE(ducks->duckList[0]->activeSelf());
    EXPECT_LT(ducks->duckList[0]->transform()->Position().x, x) << "walking across the belt";
    ASSERT_TRUE(Until([] { return State() == GameManager::RESULT; }));

    // Level 4, Tin town: the fifth object has two workers beside it.
    Player();
    // A second player carries the game on from the result screen. The crew is fetched only after
    // this wait, since the level has a stage of its own.
    ASSERT_TRUE(Until([] { return State() == GameManager::MAIN && GameSaveData::GetHighLevel() == 4; }));
    DirtObject* crew = Dirt(4);
    ASSERT_NE(crew, nullptr);
    ASSERT_TRUE(crew->isDance);
    ASSERT_EQ(crew->additionalAnimators.size(), 1u);
    eng::Animator* dancers[2] = {crew->animator.Get(), crew->additionalAnimators[0].Get()};
    // Each worker is a pair: a standing figure shown until the object is cleared, and a hidden
    // dancer that takes its place.
    EXPECT_TRUE(crew->normalObj->activeSelf());
    EXPECT_FALSE(dancers[0]->gameObject()->activeSelf());
    ASSERT_TRUE(Until([] { return Object(4)->HP() <= 0; }));
    Frames(10);
    EXPECT_FALSE(crew->normalObj->activeSelf());
    EXPECT_FALSE(crew->additionalNormalObjects[0]->activeSelf());
    for (eng::Animator* a : dancers) {
        EXPECT_TRUE(a->gameObject()->activeSelf());
        // A search from the back that may only start at position 0 is a test for the prefix: it
        // gives 0 when the name begins with "dance_" and npos otherwise.
        EXPECT_EQ(a->currentState().rfind("dance_", 0), 0u) << a->currentState();
    }
    EXPECT_NE(dancers[0]->currentState(), dancers[1]->currentState()) << "neighbours dance different dances";
}

TEST_F(DressingE2E, EveryHitThrowsWaterOfTheLoopsColourAndFoamOfTheObjectsColour) {
    Boot();
    WasherEffect* water = CrusherSpray();
    ASSERT_NE(water, nullptr);
    ASSERT_FALSE(water->washerParticles().empty());
    eng::ParticleSystem* drops = water->washerParticles()[0].Get();
    const eng::Color own = drops->startColor.max;
    EXPECT_EQ(water->colorIndex, 0);
    EXPECT_FALSE(eng::FindObjectOfType<testeffect>()) << "the debug helpers wait for --debug";
    EXPECT_FALSE(eng::FindObjectOfType<ScreenShotScript>());
    Play();
    Player();
    // Waits for the first destroyed object, as the drops are counted just after a hit while they
    // are still in the air.
    ASSERT_TRUE(Until([] { return Stage()->GetDestroyObjNum() >= 1; }));
    Frames(1);
    EXPECT_GT(drops->particleCount(), 0) << "the hit threw the crusher's water";

    // The green crate (seventh) wears pink foam: its hit leaves a cap and a
    // spray of its colour.
    DirtObject* foamy = Dirt(6);
    ASSERT_NE(foamy, nullptr);
    ASSERT_TRUE(foamy->isFoam);
    EXPECT_FALSE(foamy->foamObj->activeSelf());
    // The first hit is enough for the foam; the crate need not be cleared yet.
    ASSERT_TRUE(Until([] { return Events(6)->Hits() > 0; }));
    Frames(1);
    EXPECT_TRUE(foamy->foamObj->activeSelf());
    bool pink = false;
    // Several effects live in the world at once, so the crate's spray is picked by its foam flag
    // and the object it belongs to.
    for (WasherEffect* fx : eng::World::Current()->FindObjectsOfType<WasherEffect>())
        if (fx->isFoam && fx->dirtObj.Get() == foamy)
            pink |= fx->washerParticles()[0]->startColor.min == eng::Color::Bytes(255, 194, 253);
    EXPECT_TRUE(pink);
    ASSERT_TRUE(Until([] { return State() == GameManager::RESULT; }));

    // The second loop through the stage list: the water is green.
    Boot(21, true);
    WasherEffect* green = CrusherSpray();
    ASSERT_NE(green, nullptr);
    // The play-through counts from zero, so 1 is the second loop.
    EXPECT_EQ(green->playThrough, 1);
    EXPECT_EQ(green->washerParticles()[0]->startColor.min, eng::Color(0, 0.67f, 0.02f, 1));
    EXPECT_NE(green->washerParticles()[0]->startColor.min, own);
    // A debug run has the effect key on the crusher and the capture key.
    EXPECT_TRUE(eng::FindObjectOfType<testeffect>());
    EXPECT_TRUE(eng::FindObjectOfType<ScreenShotScript>());
}

TEST_F(DressingE2E, TheSprayOfALevelKnocksDucksOverAndTheyStandUpAgain) {
    Boot();
    Play();
    Player();
    ASSERT_TRUE(Until([] { return State() == GameManager::RESULT; }));
    int pushes = 0;
    // Weak references, because ducks of a parade can be destroyed with their stage during the five
    // seconds that follow.
    std::vector<eng::Ref<DuckObj>> ducks;
    for (DuckObj* d : eng::World::Current()->FindObjectsOfType<DuckObj>()) {
        pushes += d->PushCount();
        ducks.emplace_back(d);
    }
    EXPECT_GT(pushes, 0) << "spray reached the ducks under the belt";
    Frames(60 * 5);
    for (const auto& ref : ducks) {
        const DuckObj* d = ref.Get();
        if (!d || !d->gameObject()->activeInHierarchy()) continue;  // a stage's parade, gone with its stage
        const float x = d->transform()->LocalEulerAngles().x;
        // Angles above 180 are read as negative tilts: 358 becomes -2, which is within the 5
        // degrees allowed.
        EXPECT_LT(std::fabs(x > 180 ? x - 360 : x), 5.0f) << "upright again";
    }
}
