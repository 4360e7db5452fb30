// Particles that touch colliders: who hears it, on which layers, and what
// becomes of the particles.
#include "PhysicsFixture.h"

#include "engine/render/ParticleSystem.h"

using namespace eng;
using namespace physics_test;

namespace {

class ParticleHits : public Behaviour {
public:
    std::vector<std::string> heard;
    void OnParticleCollision(GameObject* other) override { heard.push_back(other ? other->name() : "null"); }
};

class ParticleCollisionTest : public PhysicsTest {
protected:
    // A hose at the origin that squirts along +x, 10 particles a burst.
    ParticleSystem* Hose(uint32_t layers, bool kills) {
        GameObject* go = GameObject::Create("Hose");
        go->transform()->SetEulerAngles({0, 0, -90});  // the cone's +y turned to +x
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->shape = ParticleShape::Cone;
        ps->shapeAngle = 0;
        ps->shapeRadius = 0.01f;
        ps->startSpeed = 10;
        ps->startSize = 0.1f;
        ps->startLifetime = 2;
        ps->simulationSpace = ParticleSimulationSpace::World;
        ps->collision = true;
        ps->collidesWith = layers;
        ps->collisionKillsParticles = kills;
        hoseHits = go->AddComponent<ParticleHits>();
        return ps;
    }
    ParticleHits* Target(const char* name, float x, int layer, bool withBody) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({x, 0, 0});
        go->AddComponent<BoxCollider>()->size = {0.5f, 1, 1};
        if (withBody) {
            auto* rb = go->AddComponent<Rigidbody>();
            rb->useGravity = false;
            rb->constraints = RigidbodyConstraints::FreezeAll;
        }
        return go->AddComponent<ParticleHits>();
    }
    ParticleHits* hoseHits = nullptr;
};

}  // namespace

TEST_F(ParticleCollisionTest, BothSidesHearEachFrameOfTouchingOnTheChosenLayersOnly) {
    ParticleHits* duck = Target("Duck", 3, 9, true);
    ParticleHits* post = Target("Post", 3.0f, 0, false);  // same place, a layer the hose ignores
    ParticleSystem* ps = Hose(1u << 9, false);
    ps->Emit(10);
    Frames(12);  // 0.2 s: the particles have reached x = 2
    EXPECT_TRUE(duck->heard.empty());
    Frames(6);  // within the box around x = 3
    ASSERT_FALSE(duck->heard.empty());
    EXPECT_EQ(duck->heard.front(), "Hose");
    EXPECT_TRUE(post->heard.empty());
    ASSERT_FALSE(hoseHits->heard.empty());
    EXPECT_EQ(hoseHits->heard.front(), "Duck");
    // Once a frame, not once per particle.
    EXPECT_LE(duck->heard.size(), 6u);
    Frames(30);  // they flew on past it
    const size_t heard = duck->heard.size();
    Frames(10);
    EXPECT_EQ(duck->heard.size(), heard);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleCollisionTest, ParticlesThatHitCanEndThere) {
    ParticleHits* wall = Target("Wall", 3, 0, false);
    ParticleSystem* ps = Hose(1u << 0, true);
    ps->Emit(10);
    Frames(40);
    EXPECT_FALSE(wall->heard.empty());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleCollisionTest, AHandlerMayDestroyWhatWasHit) {
    class Popper : public Behaviour {
    public:
        void OnParticleCollision(GameObject*) override { eng::Destroy(gameObject()); }
    };
    ParticleHits* balloon = Target("Balloon", 3, 0, true);
    balloon->gameObject()->AddComponent<Popper>();
    Ref<GameObject> alive = balloon->gameObject();
    ParticleSystem* ps = Hose(1u << 0, false);
    ps->Emit(10);
    Frames(40);
    EXPECT_FALSE(alive);
    EXPECT_EQ(hoseHits->heard.size(), 1u);
}
