// The catalogue templates as the stage uses them: every crusher strikes through
// a real trigger contact, every backdrop keeps clear of the belt, and the game
// scene places the three catalogues filled from the data.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/stage/Backgrounds.h"
#include "content/stage/CatalogueData.h"
#include "content/stage/Catalogues.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/flow/SceneManager.h"
#include "game/save/GameCatalogue.h"
#include "game/save/GameSaveData.h"
#include "game/stage/BGListManager.h"
#include "game/stage/BackGroundObj.h"
#include "game/stage/CrusherListManager.h"
#include "game/stage/CrusherScript.h"
#include "game/stage/CutomCharacterList.h"
#include "game/stage/MainScene.h"
#include "support/Headless.h"

using namespace eng;
using content::stage::GameCatalogues;
using game::CrusherScript;
using testing_support::HeadlessTest;

namespace {

// Stands where a crushable object would: a static trigger that counts the
// crusher's entries.
class Target : public Behaviour {
public:
    int hits = 0;
    // Null and differently tagged colliders are ignored. Entries are counted, not frames in
    // contact, so a crusher that stays down on the target still adds just 1.
    void OnTriggerEnter(Collider* other) override {
        if (other && other->CompareTag("Crusher")) ++hits;
    }
};

class CatalogueTemplateTest : public HeadlessTest {
protected:
    void SetUp() override {
        // The base set-up runs before the templates are registered. A fatal failure in SetUp keeps
        // the test body from running, so the tests can use `data` without checking it again.
        HeadlessTest::SetUp();
        ASSERT_TRUE(content::stage::RegisterCatalogueTemplates());
        data = GameCatalogues();
        ASSERT_NE(data, nullptr);
    }
    // Borrowed from GameCatalogues(); the fixture does not free it.
    const content::stage::CatalogueData* data = nullptr;
};

// Works in three stages: place each crusher with a target below it and check both end poses by
// hand, run frames to show that nothing touches at rest, then play one stroke on all of them
// together. Sharing one world means the stroke costs 12 frames in total and not 12 for each
// crusher.
TEST_F(CatalogueTemplateTest, EveryCrusherStrikesThroughItsTrigger) {
    struct Placed {
        CrusherScript* crusher;
        Target* target;
    };
    std::vector<Placed> placed;
    for (size_t n = 0; n < data->crushers.size(); ++n) {
        SCOPED_TRACE("crusher " + std::to_string(n) + " " + data->crushers[n].name);
        GameObject* go = Templates::Instantiate(content::stage::CrusherTemplateName(static_cast<int>(n)));
        ASSERT_NE(go, nullptr);
        auto* crusher = go->GetComponent<CrusherScript>();
        ASSERT_NE(crusher, nullptr);
        // Spread out so that no crusher reaches another's target.
        go->transform()->SetLocalPosition({12.0f * n, 0, 0});
        // Turning the whole crusher shows that its poses are local: the bounds checked below are
        // along the world axes and must still cover the point of impact.
        go->transform()->SetLocalEulerAngles({0, 25, 0});
        crusher->Init();

        ASSERT_TRUE(crusher->obj);
        GameObject* strike = crusher->obj.Get();
        EXPECT_TRUE(strike->CompareTag("Crusher"));
        auto* body = strike->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        // The stroke moves this part through its transform, so the physics must not drive it as
        // well.
        EXPECT_TRUE(body->isKinematic);
        auto* trigger = strike->GetComponent<BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger);
        ASSERT_TRUE(crusher->crushEffect);
        ASSERT_NE(crusher->MeshRenderer(), nullptr);
        EXPECT_EQ(crusher->Category(), data->crushers[n].category);

        // At rest the box clears the belt; at the bottom it comes down on the
        // point of impact.
        const float x0 = 12.0f * n;
        // The target's top is at 0.3 + 0.6 / 2 = 0.6, so a resting box at 1.8 or higher leaves at
        // least 1.2 units between them.
        EXPECT_GE(trigger->bounds().min().y, 1.8f);
        // The bottom pose is set by hand and undone before a frame runs or the target exists, so
        // this check cannot add a hit.
        strike->transform()->SetLocalPosition(crusher->CrushLocalPos());
        strike->transform()->SetLocalEulerAngles(crusher->CrushRot());
        const Bounds down = trigger->bounds();
        // The lower edge must end between -0.05 and 0.25, which is inside the target's height of 0
        // to 0.6 or barely below it.
        EXPECT_LE(down.min().y, 0.25f);
        EXPECT_GE(down.min().y, -0.05f);
        // The box must reach 0.6 to both sides in x and 0.4 in z. The target extends 0.4 each way,
        // so it is covered in full.
        EXPECT_LT(down.min().x, x0 - 0.6f);
        EXPECT_GT(down.max().x, x0 + 0.6f);
        EXPECT_LT(down.min().z, -0.4f);
        EXPECT_GT(down.max().z, 0.4f);
        strike->transform()->SetLocalPosition(crusher->DefaultLocalPos());
        strike->transform()->SetLocalEulerAngles(crusher->DefaultRot());

        GameObject* t = GameObject::Create("Target");
        t->transform()->SetPosition({x0, 0.3f, 0});
        t->AddComponent<BoxCollider>()->isTrigger = true;
        t->GetComponent<BoxCollider>()->size = {0.8f, 0.6f, 0.8f};
        placed.push_back({crusher, t->AddComponent<Target>()});
    }
    Frames(10);
    // Without this check a box that already touched its target at rest could pass the later count
    // of 1 without striking.
    for (const Placed& p : placed) EXPECT_EQ(p.target->hits, 0) << p.crusher->gameObject()->name() << " hits at rest";

    // One stroke the way the controls make it: down in 0.1 s, hold, back up.
    for (const Placed& p : placed) {
        Transform* strike = p.crusher->obj->transform();
        // Only the way down is tweened here, which is enough for the single entry expected. Move
        // and rotation run for the same 0.1 s, so the part reaches its full bottom pose at one
        // moment, and the frames that follow must outlast it.
        Tween::LocalMove(strike, p.crusher->CrushLocalPos(), 0.1f).SetEase(Ease::InQuad);
        Tween::LocalRotate(strike, p.crusher->CrushRot(), 0.1f).SetEase(Ease::InQuad);
    }
    Frames(12);
    for (const Placed& p : placed) {
        EXPECT_EQ(p.target->hits, 1) << p.crusher->gameObject()->name();
        p.crusher->PlayCrushEffect();
    }
    // The effect gets two frames to emit before its particles are counted.
    Frames(2);
    for (const Placed& p : placed) EXPECT_GT(p.crusher->crushEffect->particleCount(), 0) << p.crusher->gameObject()->name();
}

// Puts the shop backgrounds and the boss backdrops through the same checks, since both kinds stand
// around the same belt.
TEST_F(CatalogueTemplateTest, BackdropsKeepClearOfTheBelt) {
    std::vector<std::string> names;
    for (size_t n = 0; n < data->backgrounds.size(); ++n) names.push_back(content::stage::BackgroundTemplateName(static_cast<int>(n)));
    for (size_t n = 0; n < data->bossBackdrops.size(); ++n) names.push_back(content::stage::BossBackgroundTemplateName(static_cast<int>(n)));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        GameObject* go = Templates::Instantiate(name);
        ASSERT_NE(go, nullptr);
        EXPECT_NE(go->GetComponent<content::stage::BackdropSky>(), nullptr);
        // The name "Props" is a contract with the templates: the scenery must hang below a child
        // of that name to be checked here.
        Transform* props = go->transform()->Find("Props");
        ASSERT_NE(props, nullptr);
        EXPECT_GE(props->ChildCount(), 8);
        for (MeshRenderer* r : props->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
            const Bounds b = r->worldBounds();
            // Along the belt and above the ground nothing stands in its corridor.
            if (b.min().z > 40 || b.max().y < -0.9f) continue;
            // A prop must lie wholly on one side of the corridor from -1.7 to 1.7: one spanning x
            // 1.8 to 2.5 passes, one from 1.5 to 2.5 fails. Parts that begin beyond z 40 or stay
            // below y -0.9 were skipped above.
            EXPECT_TRUE(b.min().x > 1.7f || b.max().x < -1.7f)
                << r->gameObject()->name() << " at x " << b.min().x << " .. " << b.max().x << ", z " << b.center.z;
        }
        Destroy(go);
    }
    // The shop's picture template shows the preview or the icon.
    GameObject* pic = Templates::Instantiate("BackGroundObj");
    ASSERT_NE(pic, nullptr);
    EXPECT_NE(pic->GetComponent<game::BackGroundObj>(), nullptr);
}

// Kept apart from the fixture above, which registers the templates by hand; here
// RegisterGameContent and the boot have to provide them.
class CatalogueSceneTest : public HeadlessTest {};

TEST_F(CatalogueSceneTest, TheGameScenePlacesTheCatalogues) {
    // A saved choice beyond crusher 0 survives the start: the save data knows
    // the catalogue's size before anything reads the choice.
    game::GameCatalogue::Reset();
    // The choice is stored before the boot, right after the catalogue's sizes were reset, so the
    // start-up order itself is under test.
    game::GameSaveData::SetSelectCrusherNo(21);
    content::RegisterGameContent();
    ASSERT_TRUE(app->Boot(content::kBootScene));
    ASSERT_TRUE(app->RunUntil(
        [] {
            // The main scene may not exist yet while the boot scene runs, so the pointer is tested
            // before initCount.
            auto* main = FindObjectOfType<game::MainScene>();
            return main && main->initCount > 0;
        },
        300));
    auto* crushers = game::CrusherListManager::Instance();
    auto* bgs = game::BGListManager::Instance();
    auto* chars = game::CutomCharacterList::Instance();
    ASSERT_NE(crushers, nullptr);
    ASSERT_NE(bgs, nullptr);
    ASSERT_NE(chars, nullptr);
    EXPECT_EQ(crushers->GetNum(), 38);
    EXPECT_EQ(bgs->GetNum(), 10);
    EXPECT_EQ(game::GameCatalogue::CrusherCount(), 38);
    EXPECT_EQ(game::GameCatalogue::BGCount(), 10);
    EXPECT_EQ(crushers->GetCategory(15), game::CrusherListManager::Category::DAILY_BONUS);
    // The display order must hold 38 entries although the data's order list names just crushers 0
    // and 1.
    EXPECT_EQ(crushers->GetWasherOrder().size(), 38u);
    EXPECT_EQ(chars->CheckCanUseCharacter("K"), 0);

    EXPECT_EQ(game::GameSaveData::GetSelectCrusherNo(), 21);
    CrusherScript* crusher = crushers->InstantiateObj(game::GameSaveData::GetSelectCrusherNo());
    ASSERT_NE(crusher, nullptr);
    // "Violet anvil" is the shipped name of entry 21, so this also shows that the saved number and
    // the data index agree.
    EXPECT_EQ(crusher->gameObject()->name(), "Violet anvil");

    Transform* anchor = GameObject::Create("BackGroundAnchor")->transform();
    GameObject* boss = bgs->ShowBackGround(anchor, bgs->GetBossMaterial(0));
    ASSERT_NE(boss, nullptr);
    // One frame runs before the camera is read, so that the new backdrop can pass its sky colour
    // on.
    Frames(1);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->backgroundColor, GameCatalogues()->bossBackdrops[0].sky);
}

}  // namespace
