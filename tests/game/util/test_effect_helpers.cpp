// The small effect components: timed ends of effects, blinking, velocity decay,
// per-object materials and the first-play hint.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/save/GameSaveData.h"
#include "game/util/AutoDestroyMaterials.h"
#include "game/util/AutoDestroyParticleSystem.h"
#include "game/util/AutoStopParticleSystem.h"
#include "game/util/FlashingScript.h"
#include "game/util/Material_Depth.h"
#include "game/util/RigidDecay.h"
#include "game/util/SimpleEffect.h"
#include "game/util/TutorialAnimation.h"
#include "support/Headless.h"

using namespace eng;

namespace {

// Frames of 1/64 s, so that times like 0.25 s land on a frame exactly.
class EffectHelpersTest : public ::testing::Test {
protected:
    // The application takes its frame time from the options when it is built, so the step must be
    // set first. Each test gets a fresh application.
    void SetUp() override {
        AppOptions o = testing_support::QuietOptions();
        o.frameTime = 1.0f / 64.0f;
        app = std::make_unique<Application>(o);
    }
    void Frames(int n) { app->RunFrames(n); }
    std::unique_ptr<Application> app;
};

// Looping keeps the system from ending by itself, and a particle life of 10 s outlasts the test,
// so any end seen there comes from the helper component. A rate of 32 is one particle every second
// frame.
ParticleSystem* Spray(const char* name, float duration) {
    auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
    ps->duration = duration;
    ps->looping = true;
    ps->rateOverTime = 32;
    ps->startLifetime = 10.0f;
    ps->startSpeed = 1.0f;
    return ps;
}

}  // namespace

TEST_F(EffectHelpersTest, EffectsEndOnTheirOwnClock) {
    // Destroyed after the system's duration, and after a fixed life.
    ParticleSystem* burst = Spray("Burst", 0.5f);
    burst->gameObject()->AddComponent<game::AutoDestroyParticleSystem>();
    // The Ref turns false once the object is destroyed, so it can still be asked afterwards,
    // unlike the raw burst pointer.
    Ref<GameObject> burstObj = burst->gameObject();
    auto* puff = GameObject::Create("Puff")->AddComponent<game::SimpleEffect>();
    // 0.75 s is frame 48, between the checks at frames 34 and 50.
    puff->lifeTime = 0.75f;
    Ref<GameObject> puffObj = puff->gameObject();
    // Paused 0.2 s before its duration, its particles left standing.
    ParticleSystem* foam = Spray("Foam", 1.0f);
    // The pause falls at 0.8 s, about frame 51, between the checks at frames 50 and 54.
    foam->gameObject()->AddComponent<game::AutoStopParticleSystem>();

    Frames(30);  // 0.47 s
    EXPECT_TRUE(burstObj);
    EXPECT_TRUE(foam->isPlaying());
    Frames(4);  // 0.53 s
    EXPECT_FALSE(burstObj);
    EXPECT_TRUE(puffObj);
    Frames(16);  // 0.78 s
    EXPECT_FALSE(puffObj);
    EXPECT_TRUE(foam->isPlaying());
    Frames(4);  // 0.84 s
    EXPECT_TRUE(foam->isPaused());
    // A running system would emit about 32 more particles in the next 64 frames and move the first
    // one, so an equal count and position prove the pause.
    const int frozen = foam->particleCount();
    const Vector3 where = foam->particles().front().position;
    EXPECT_GT(frozen, 0);
    Frames(64);
    EXPECT_EQ(foam->particleCount(), frozen);
    EXPECT_EQ(foam->particles().front().position, where);
}

TEST_F(EffectHelpersTest, FlashingHidesAtTheTopOfEachSwingAndShowsAtTheBottom) {
    auto* r = GameObject::Create("Beacon")->AddComponent<MeshRenderer>();
    auto* flash = r->gameObject()->AddComponent<game::FlashingScript>();
    // The component is switched off while the interval is written and on again afterwards, so the
    // swing starts with 0.25 s.
    flash->SetEnabled(false);
    flash->INTERVAL_FLASHING_TIME = 0.25f;  // 16 frames each way
    flash->SetEnabled(true);
    // Frame k ends at k/64 s: the swing is at 1 after 16 frames, at 0 after 32.
    const struct {
        int frame;
        bool shown;
    } kSteps[] = {{1, true}, {15, true}, {16, false}, {17, false}, {31, false}, {32, true}, {47, true}, {48, false}};
    int at = 0;
    for (const auto& s : kSteps) {
        // The table holds absolute frame numbers, so only the distance from the previous check is
        // run.
        Frames(s.frame - at);
        at = s.frame;
        EXPECT_EQ(r->enabled(), s.shown) << "after frame " << s.frame;
    }
    // Disabled, it stops where it is.
    flash->SetEnabled(false);
    Frames(40);
    EXPECT_FALSE(r->enabled());
}

TEST_F(EffectHelpersTest, RigidDecaySlowsAwakeBodiesAtItsIntervalBelowItsSpeed) {
    // One row per combination of limits: the spin-only flag leaves the speed alone, and an
    // effective speed below the body's own blocks both decays.
    struct Case {
        const char* name;
        bool rotOnly;
        float effective;  // -1: any speed
        Vector3 velocity;
        Vector3 wantVelocity;
        Vector3 wantSpin;
    };
    // A divisor of 2: the speed halves and the spin quarters at each decay.
    const Case kCases[] = {
        {"any speed", false, -1.0f, {4, 0, 0}, {2, 0, 0}, {0, 0, 1}},
        {"spin only", true, -1.0f, {4, 0, 0}, {4, 0, 0}, {0, 0, 1}},
        {"too fast to decay", false, 3.0f, {4, 0, 0}, {4, 0, 0}, {0, 0, 4}},
        {"slow enough", false, 5.0f, {4, 0, 0}, {2, 0, 0}, {0, 0, 1}},
    };
    // Gravity and angular drag are both switched off, so the decay is the only thing that changes
    // the motion.
    Physics::SetGravity({0, 0, 0});
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create(c.name);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->angularDrag = 0;
        go->AddComponent<BoxCollider>();
        auto* decay = go->AddComponent<game::RigidDecay>();
        decay->IS_DECAY_ROT_ONLY = c.rotOnly;
        decay->DECAY_EFFECTIVE_VELOCITY = c.effective;
        // Written as a divisor and turned into a factor by the component, which is why it reads
        // back as 0.5. One decay takes the speed from 4 to 4 x 0.5 = 2 and the spin from 4 to 4 x
        // 0.5 x 0.5 = 1.
        decay->DECAY_VELOCITY = 2;
        decay->DECAY_INTERVAL = 10;  // one decay within the test
        rb->SetVelocity(c.velocity);
        rb->SetAngularVelocity({0, 0, 4});
        Frames(2);
        EXPECT_NEAR(decay->DECAY_VELOCITY, 0.5f, 1e-6f);
        EXPECT_NEAR(rb->velocity().x, c.wantVelocity.x, 1e-3f);
        EXPECT_NEAR(rb->angularVelocity().z, c.wantSpin.z, 1e-3f);
        // The cases are all created at the same place, so the body must be gone before the next
        // one appears; the extra frame completes the removal.
        eng::Destroy(go);
        Frames(1);
    }
}

TEST_F(EffectHelpersTest, PerObjectMaterialsAreCopiesAndGoWithTheEffect) {
    auto shared = Material::Create(Material::Shader::UnlitTransparent);
    GameObject* root = GameObject::Create("Effect");
    // Only the root is given the component by hand; the children receive theirs from it by the end
    // of the first frame.
    root->AddComponent<game::AutoDestroyMaterials>();
    GameObject* glow = GameObject::Create("Glow", root->transform());
    auto* r = glow->AddComponent<MeshRenderer>();
    r->sharedMaterial = shared;
    auto* depth = glow->AddComponent<game::Material_Depth>();
    GameObject* sparks = GameObject::Create("Sparks", root->transform());
    sparks->AddComponent<ParticleSystem>();
    GameObject* plain = GameObject::Create("Anchor", root->transform());
    Frames(1);

    // The depth change went to a copy: the shared material keeps its place.
    depth->ChangeDepth(10);
    // RENDER_QUEUE holds the resulting absolute queue, not the offset of 10 that was passed in.
    EXPECT_EQ(depth->RENDER_QUEUE, RenderQueue::Transparent + 10);
    EXPECT_EQ(shared->renderQueue, RenderQueue::Transparent);
    // A weak pointer, because a shared one would keep the copy alive and spoil the expiry check
    // below.
    std::weak_ptr<Material> copy = r->sharedMaterial;
    ASSERT_NE(copy.lock(), shared);

    // Counts only the components that are not marked as root, meaning those handed out to the
    // children.
    auto copies = [](GameObject* go) {
        int n = 0;
        for (auto* a : go->GetComponents<game::AutoDestroyMaterials>()) n += a->IsRoot ? 0 : 1;
        return n;
    };
    // A mesh renderer and a particle system each earn exactly one; an object that draws nothing
    // gets none.
    EXPECT_EQ(copies(glow), 1);
    EXPECT_EQ(copies(sparks), 1);
    EXPECT_EQ(copies(plain), 0);

    eng::Destroy(root);
    Frames(1);
    EXPECT_TRUE(copy.expired());
    // Only the test's own pointer is left, so the effect kept no hold on the shared material and
    // did not replace its owner.
    EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(EffectHelpersTest, TheHintShowsUntilHiddenOnceAndNeverAgain) {
    GameObject* holder = GameObject::Create("Tutorial");
    // The component sits on the holder, not on the root that it switches off, so it stays active
    // while the hint is hidden.
    auto* hint = holder->AddComponent<game::TutorialAnimation>();
    GameObject* root = GameObject::Create("Root", holder->transform());
    GameObject* finger = GameObject::Create("Finger", root->transform());
    finger->transform()->SetLocalPosition({17, -150, -3});
    GameObject* text = GameObject::Create("Text", root->transform());
    hint->rootObj = root;
    hint->fingerObj = finger;
    hint->text = text->transform();
    // The references must be set before this frame, in which the hint hides its root.
    Frames(1);
    EXPECT_FALSE(root->activeSelf());

    hint->Show();
    EXPECT_TRUE(hint->IsShown());
    // 64 frames are 1 s of a 2 s slide that leads down from y -150 towards -350, while the text
    // grows.
    Frames(64);  // half way through the slide
    const float y = finger->transform()->LocalPosition().y;
    EXPECT_LT(y, -150.0f);
    EXPECT_GT(y, -350.0f);
    EXPECT_GT(text->transform()->LocalScale().x, 1.0f);
    // 129 frames in total, one past the 128 of a full slide, so the finger is back near its start.
    Frames(65);  // the slide has started over
    EXPECT_NEAR(finger->transform()->LocalPosition().y, -150.0f, 1.0f);

    // Hiding also records the tutorial as played, both in the save data and under its preference
    // key.
    hint->Hide();
    EXPECT_FALSE(hint->IsShown());
    EXPECT_TRUE(game::GameSaveData::IsPlayedTutorial());
    EXPECT_EQ(Prefs::GetInt("PREF_PLAY_TUTORIAL", 0), 1);
    const Vector3 still = finger->transform()->LocalPosition();
    // Half a second in which a running slide would have moved the finger.
    Frames(30);
    EXPECT_EQ(finger->transform()->LocalPosition(), still);
    // With the played flag stored, Show has no effect.
    hint->Show();
    EXPECT_FALSE(hint->IsShown());
}
