// Dirt objects and washer effects: the colour tables, the boss turntable and
// its return, the dances, the collision-mesh refresh and the tints of sprays.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"
#include "game/save/GameSaveData.h"
#include "game/stage/DirtObject.h"
#include "game/stage/MainScene.h"
#include "game/stage/SkinnedCollisionHelper.h"
#include "game/stage/StageListManager.h"
#include "game/stage/WasherEffect.h"
#include "game/stage/WasherEffectListManager.h"
#include "support/Headless.h"

using namespace eng;
using game::DirtObject;
using game::GameManager;
using game::WasherEffect;

namespace {

// Frames of 1/64 s; a main stage and a game manager that only answer
// questions (their own frame steps are off).
class DirtAndWasherTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppOptions o = testing_support::QuietOptions();
        // 1/64 is exact in binary, so frame times add up without rounding: 16 frames are 0.25 s
        // and 64 frames are 1 s, which the counts below rely on.
        o.frameTime = 1.0f / 64.0f;
        app = std::make_unique<Application>(o);
        main = GameObject::Create("MainScene")->AddComponent<game::MainScene>();
        main->SetEnabled(false);
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->SetEnabled(false);
        gm->SetCurrentState(GameManager::MAIN);
    }
    void Frames(int n) { app->RunFrames(n); }

    // An object with a body as its first child, dressed by a dirt object.
    DirtObject* Dressed(bool boss, bool withTurntable = false) {
        // The flag lives on the shared stage and each call overwrites it. The turntable test makes
        // a normal object between boss ones and still expects it not to turn, so an object has to
        // keep the kind of level it was dressed in.
        main->SetIsBoss(boss);
        // The batch holds back waking until the hierarchy is complete and rotateObj is set;
        // otherwise the object would wake at AddComponent, before it had its turntable.
        World::Current()->BeginAwakeBatch();
        GameObject* root = GameObject::Create("Crate");
        GameObject* first = GameObject::Create(withTurntable ? "Turntable" : "Body", root->transform());
        // Lies off the axis in x and z, which lets a test see the centring: (0.3, 0.1, -0.2) has
        // to become (0, 0.1, 0), with the height kept.
        first->transform()->SetLocalPosition({0.3f, 0.1f, -0.2f});
        if (withTurntable) GameObject::Create("Body", first->transform());
        auto* dirt = root->AddComponent<DirtObject>();
        if (withTurntable) dirt->rotateObj = first->transform();
        World::Current()->EndAwakeBatch();
        return dirt;
    }
    std::unique_ptr<Application> app;
    game::MainScene* main = nullptr;
    GameManager* gm = nullptr;
};

float TurnOf(const Transform* t) { return t->LocalEulerAngles().y; }

}  // namespace

TEST_F(DirtAndWasherTest, ColourTablesWithTheirFallbacks) {
    const struct {
        int value;
        Color dirt;  // value outside 1..9: brown
    } kDirt[] = {
        {-1, Color::Bytes(104, 50, 0)},  {0, Color::Bytes(104, 50, 0)},   {1, Color::Bytes(1, 1, 1)},
        {2, Color::Bytes(255, 255, 255)}, {3, Color::Bytes(255, 0, 0)},   {4, Color::Bytes(0, 255, 0)},
        {5, Color::Bytes(0, 0, 255)},    {6, Color::Bytes(0, 255, 255)},  {7, Color::Bytes(255, 0, 255)},
        {8, Color::Bytes(255, 255, 0)},  {9, Color::Bytes(255, 123, 0)},  {10, Color::Bytes(104, 50, 0)},
    };
    for (const auto& c : kDirt) EXPECT_EQ(DirtObject::DirtColorOf(c.value), c.dirt) << "dirt " << c.value;
    const struct {
        int value;
        Color foam;  // value outside 1..5: white
    } kFoam[] = {
        {-1, Color::White()}, {0, Color::White()}, {1, Color::Bytes(146, 233, 255)}, {2, Color::Bytes(255, 194, 253)},
        {3, Color::Bytes(151, 255, 158)}, {4, Color::Bytes(255, 254, 150)}, {5, Color::Bytes(255, 199, 134)},
        {6, Color::White()},
    };
    for (const auto& c : kFoam) EXPECT_EQ(DirtObject::FoamColorOf(c.value), c.foam) << "foam " << c.value;
    DirtObject* d = Dressed(false);
    // 42 names no entry, so the getter has to fall back to brown just as the table function does,
    // while pink foam gives the same colour as foam value 2.
    d->dirtColor = static_cast<DirtObject::DirtColor>(42);
    d->foamColor = DirtObject::FoamColor::PINK;
    EXPECT_EQ(d->GetDirtColor(), Color::Bytes(104, 50, 0));
    EXPECT_EQ(d->GetFoamColor(), Color::Bytes(255, 194, 253));
    EXPECT_EQ(d->GetPaintTarget(), nullptr);  // the stage paints nothing
}

TEST_F(DirtAndWasherTest, ABossObjectTurnsAtThirtyDegreesASecondUntilTheResultAndTurnsBack) {
    // Without a turntable the first child turns, centred on the object's axis.
    DirtObject* plain = Dressed(true);
    Transform* body = plain->rotateObj.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->gameObject()->name(), "Body");
    EXPECT_FALSE(plain->GetRotateObjFlg());
    EXPECT_EQ(body->LocalPosition(), Vector3(0, 0.1f, 0));
    // With one, the turntable turns; the body on it is the child object.
    DirtObject* table = Dressed(true, true);
    EXPECT_TRUE(table->GetRotateObjFlg());
    EXPECT_EQ(table->ChildObj()->gameObject()->name(), "Body");
    // Neither in a normal level nor with a parade to start.
    DirtObject* normal = Dressed(false);
    DirtObject* parade = Dressed(true);
    // Set after the batch has ended, which is still early enough to hold back the turn because no
    // frame has run.
    parade->isMove = true;

    // One second at 30 degrees a second gives 30. A single frame turns 30 / 64, about 0.47
    // degrees, so the tolerance of 0.5 allows one frame more or less.
    Frames(64);
    EXPECT_NEAR(TurnOf(body), 30.0f, 0.5f);
    EXPECT_NEAR(TurnOf(table->rotateObj.Get()), 30.0f, 0.5f);
    EXPECT_NEAR(TurnOf(normal->rotateObj.Get()), 0.0f, 1e-3f);
    EXPECT_NEAR(TurnOf(parade->rotateObj.Get()), 0.0f, 1e-3f);

    gm->SetCurrentState(GameManager::RESULT);
    Frames(32);
    EXPECT_NEAR(TurnOf(body), 30.0f, 0.5f);
    plain->ResetCildObjLocalEulerAngles(true);
    // 6 / 64 is about 0.094 s, and the 8 frames that follow bring it to 14 / 64, about 0.22 s. The
    // wide bounds only ask that the angle lies between the two ends, whatever the easing.
    Frames(6);  // under 0.1 s: on its way back
    EXPECT_GT(TurnOf(body), 1.0f);
    EXPECT_LT(TurnOf(body), 29.0f);
    Frames(8);  // past 0.2 s
    EXPECT_NEAR(TurnOf(body), 0.0f, 1e-2f);
    // Without the animation the angle is back at once: no frame runs before the check.
    table->ResetCildObjLocalEulerAngles(false);
    EXPECT_NEAR(TurnOf(table->rotateObj.Get()), 0.0f, 1e-2f);
}

TEST_F(DirtAndWasherTest, NeighbouringFiguresDanceDifferentDancesAndStepToTheirPlaces) {
    // isDance and the figure lists have to be in place before the object wakes, because by the end
    // of the batch the still figures must show and the dancers must be hidden.
    World::Current()->BeginAwakeBatch();
    GameObject* root = GameObject::Create("Jar");
    GameObject::Create("Body", root->transform());
    auto* dirt = root->AddComponent<DirtObject>();
    dirt->isDance = true;
    GameObject* still[3];
    Animator* dancer[3];
    for (int i = 0; i < 3; ++i) {
        still[i] = GameObject::Create("Still" + std::to_string(i), root->transform());
        dancer[i] = GameObject::Create("Dancer" + std::to_string(i), root->transform())->AddComponent<Animator>();
    }
    dirt->normalObj = still[0];
    dirt->animator = dancer[0];
    dirt->additionalNormalObjects = {still[1], still[2]};
    dirt->additionalAnimators = {dancer[1], dancer[2]};
    dirt->multiObjClearPos = {{0, 0, 0.5f}, {-0.6f, 0, 0}, {0.6f, 0, 0}};
    World::Current()->EndAwakeBatch();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(still[i]->activeSelf());
        EXPECT_FALSE(dancer[i]->gameObject()->activeSelf());
    }

    dirt->debugDanceNo = 2;
    dirt->Dance();
    // Figure i dances (2 + i) % 3, which wraps to 2, 0, 1.
    const int want[3] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(still[i]->activeSelf());
        EXPECT_TRUE(dancer[i]->gameObject()->activeSelf());
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(dancer[i]->IsTriggerSet(DirtObject::DanceTrigger(n)), n == want[i]) << "figure " << i << " dance " << n;
    }
    Frames(4);  // 0.06 s
    EXPECT_EQ(dancer[1]->transform()->LocalPosition(), Vector3(-0.6f, 0, 0));
    EXPECT_EQ(dancer[2]->transform()->LocalPosition(), Vector3(0.6f, 0, 0));

    // Drawn at random: always one of the three, the neighbours one on.
    dirt->debugDanceNo = -1;
    // The draw cannot be predicted, so the loop checks what holds for any draw: the number is in
    // range and the next figure is one dance on, for example 0 after 2.
    for (int k = 0; k < 20; ++k) {
        // Clears the triggers of the previous round; one left set could let the check pass without
        // a new dance.
        for (Animator* a : dancer)
            for (int n = 0; n < 3; ++n) a->ResetTrigger(DirtObject::DanceTrigger(n));
        dirt->Dance();
        const int n = dirt->LastDanceNo();
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 2);
        EXPECT_TRUE(dancer[1]->IsTriggerSet(DirtObject::DanceTrigger((n + 1) % 3)));
    }
}

TEST_F(DirtAndWasherTest, AnimatedFiguresGetTheirCollisionShapeRefreshedOnTheInterval) {
    DirtObject* dirt = Dressed(false);
    GameObject* figure = GameObject::Create("Figure");
    auto* collider = figure->AddComponent<MeshCollider>();
    GameObject* arm = GameObject::Create("Arm", figure->transform());
    auto* r = arm->AddComponent<MeshRenderer>();
    // The box reaches 0.5 up and down from the arm's origin, and its eight corners are the points
    // the collider should get.
    r->mesh = Mesh::Box({0.2f, 1, 0.2f});
    auto* helper = figure->AddComponent<game::SkinnedCollisionHelper>();
    helper->parts = {r};
    dirt->skinnedCollisionHelpers = {helper};
    dirt->createMeshColliderInterval = 0.25f;
    // 64 frames are 1 s, which holds four intervals of 0.25 s, hence four refreshes.
    Frames(64);
    EXPECT_EQ(helper->RefreshCount(), 4);
    ASSERT_EQ(collider->points().size(), 8u);
    // The arm swings up: the shape follows at the next refresh.
    arm->transform()->SetLocalPosition({0, 2, 0});
    // One whole interval, just enough for the fifth refresh. The top is then 2 from the arm's new
    // place plus half the box height, 2.5.
    Frames(16);
    float top = -1e9f;
    for (const Vector3& p : collider->points()) top = std::max(top, p.y);
    EXPECT_NEAR(top, 2.5f, 1e-4f);
}

TEST_F(DirtAndWasherTest, SpraysAreTintedByTheLoopOrByTheirObjectsFoam) {
    auto* stages = GameObject::Create("StageListManager")->AddComponent<game::StageListManager>();
    // Sets the loop length: with 20 stages the loop is (level - 1) / 20 in whole numbers, so level
    // 20 gives 0, 21 gives 1, 81 gives 4 and 101 gives 5.
    stages->stageList.resize(20);
    const Color own = Color::Bytes(80, 160, 255);
    // A spray template: its own system and a child system.
    auto makeSpray = [&](bool foam) {
        GameObject* t = GameObject::CreatePrefab(foam ? "Foam" : "Water");
        auto* fx = t->AddComponent<WasherEffect>();
        fx->isFoam = foam;
        auto* a = t->AddComponent<ParticleSystem>();
        a->startColor = own;
        GameObject* c = GameObject::Create("Droplets", t->transform());
        c->AddComponent<ParticleSystem>()->startColor = own;
        // Only the root system is listed, yet the final check expects the droplets to have the
        // same colour, so the tint has to reach child systems as well.
        fx->particlePainters = {a};
        return fx;
    };
    auto* list = GameObject::Create("WasherEffectListManager")->AddComponent<game::WasherEffectListManager>();
    list->washerEffectList = {makeSpray(false)};
    list->foamEffectList = {makeSpray(true)};
    // With one entry, 0 is the sole valid index; one past the end and a negative index both have
    // to give null.
    EXPECT_EQ(list->GetNum(), 1);
    EXPECT_EQ(list->InstantiateObj(1), nullptr);
    EXPECT_EQ(list->InstantiateFoamEffect(-1), nullptr);

    DirtObject* pink = Dressed(false);
    pink->foamColor = DirtObject::FoamColor::PINK;
    DirtObject* white = Dressed(false);

    struct Case {
        const char* name;
        int level;
        bool foam;
        DirtObject* dirt;
        GameManager::StateType state;
        Color want;
        int loop;
    };
    // The foam cases use level 101, where the loop itself keeps the spray's colour, so pink can
    // come from the dirt object alone. The shop case shares that level and colour; what sets it
    // apart is a loop of 0 instead of 5.
    const Case kCases[] = {
        {"first loop keeps its colour", 20, false, nullptr, GameManager::MAIN, own, 0},
        {"second loop is green", 21, false, nullptr, GameManager::MAIN, Color(0, 0.67f, 0.02f, 1), 1},
        {"fifth loop is orange", 81, false, nullptr, GameManager::MAIN, Color(0.67f, 0.04f, 0, 1), 4},
        {"sixth loop is blue again", 101, false, nullptr, GameManager::MAIN, own, 5},
        {"the shop tints nothing", 101, false, nullptr, GameManager::SKIN_SELECT, own, 0},
        {"pink foam", 101, true, pink, GameManager::MAIN, Color::Bytes(255, 194, 253), 5},
        {"white foam keeps its colour", 101, true, white, GameManager::MAIN, own, 5},
    };
    // (The saved level only rises: the cases go up through the loops.)
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        game::GameSaveData::SetHighLevel(c.level, false);
        gm->SetCurrentState(c.state);
        // A foam spray is made inactive, given its object, then woken.
        WasherEffect* fx = nullptr;
        if (c.foam) {
            // The copy takes over the template's inactive state, which leaves time to set dirtObj
            // before SetActive wakes it. The template stays off, so the next foam case starts the
            // same way.
            list->foamEffectList[0]->gameObject()->SetActive(false);
            fx = list->InstantiateFoamEffect(0);
            ASSERT_NE(fx, nullptr);
            fx->dirtObj = c.dirt;
            fx->gameObject()->SetActive(true);
        } else {
            fx = list->InstantiateObj(0);
            ASSERT_NE(fx, nullptr);
        }
        EXPECT_EQ(fx->transform()->Parent(), nullptr);
        EXPECT_EQ(fx->playThrough, c.loop);
        ASSERT_EQ(fx->washerParticles().size(), 1u);
        for (ParticleSystem* ps : fx->gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            EXPECT_EQ(ps->startColor.min, c.want) << ps->gameObject()->name();
    }
}
