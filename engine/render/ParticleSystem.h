// Particle systems, simulated on the CPU and drawn as camera-facing quads: the
// crush bursts, sprays, confetti, smoke puffs and sparkles of the game.
//
// A system emits for `duration` seconds (again and again when looping): a steady
// `rateOverTime` plus the `bursts` at their times in each cycle. Each particle
// starts at a point of the emitter shape with the start values (a value or a
// random pick between two), falls with `gravityModifier` x 9.81 and fades
// out over its life when `fadeOut` is set. Time is the scaled game time unless
// `useUnscaledTime`.
//
// Play, Stop, Pause, Clear and Simulate act on the systems below this one too
// when `withChildren` is true (the default), the way effect templates are built:
// one root system with child systems for sparks, smoke, debris.
//
// Collision (off unless `collision` is set): once a frame, after the particles
// have moved, every particle is tested against the colliders on the
// `collidesWith` layers (against each collider's world bounds, grown by the
// particle's half size: sprays are small and quick, a box is close enough). A
// collider touched by at least one particle hears OnParticleCollision(this
// system's object) on its behaviours, once per frame, and this system's
// behaviours hear it with the collider's object. The physics module does the
// test (engine/physics/ParticleCollisions.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace eng {

class Camera;

// A float given as one value or as a range to pick from uniformly.
struct FloatRange {
    float min = 0;
    float max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT: a single value reads naturally
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    FloatRange& operator*=(float k) {
        min *= k;
        max *= k;
        return *this;
    }
};

// A colour given as one value or as two to blend between at random.
struct ColorRange {
    Color min = Color::White();
    Color max = Color::White();
    constexpr ColorRange() = default;
    constexpr ColorRange(Color c) : min(c), max(c) {}  // NOLINT
    constexpr ColorRange(Color a, Color b) : min(a), max(b) {}
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Box, Circle };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
};

struct Particle {
    Vector3 position{0};  // in the simulation space
    Vector3 velocity{0};
    Color startColor = Color::White();
    Color color = Color::White();
    float startSize = 1;
    float size = 1;
    float rotation = 0;         // degrees, about the view axis
    float angularVelocity = 0;  // degrees per second
    float lifetime = 1;         // seconds
    float age = 0;              // seconds
};

class ParticleSystem : public Behaviour {
public:
    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    // Main
    float duration = 5.0f;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    FloatRange startLifetime{5.0f};  // seconds
    FloatRange startSpeed{5.0f};     // units per second, along the shape's direction
    FloatRange startSize{1.0f};      // world units, the quad's side
    FloatRange startRotation{0.0f};  // degrees
    FloatRange angularVelocity{0.0f};  // degrees per second
    ColorRange startColor{Color::White()};
    float gravityModifier = 0.0f;  // 1 = 9.81 units/s^2 down
    float drag = 0.0f;             // fraction of the speed lost per second
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool useUnscaledTime = false;
    // Emission
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    // Shape (emits along the object's +Y for Cone and Circle, outward for spheres)
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;  // cone half-angle, degrees
    Vector3 shapeBoxSize{1, 1, 1};
    // Over the lifetime
    bool fadeOut = false;       // alpha falls to 0 at the end of a life
    float endSizeScale = 1.0f;  // size at the end of a life, as a fraction of the start
    // Drawing. Null uses a shared unlit transparent white material.
    std::shared_ptr<Material> material;
    int sortingOrder = 0;
    // Seed of this system's own draws (0: one picked from the game seed and the
    // order systems were made in, so that runs replay).
    uint32_t randomSeed = 0;
    // Collision with the physics world's colliders (see above).
    bool collision = false;
    uint32_t collidesWith = 0xFFFFFFFFu;  // layer bits
    bool collisionKillsParticles = false; // a particle that touches a collider ends there

    // Called by each camera just before it draws this system (shader values
    // that depend on the drawing camera). Not copied by Instantiate: it belongs
    // to whoever set it on the original.
    std::function<void(ParticleSystem&, const Camera&)> onWillRenderObject;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Fast-forwards `t` seconds (from the start when `restart`) and leaves the
    // system paused there.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    // Emits `count` particles now, whatever the state.
    void Emit(int count);

    // Playing: emitting or waiting for its delay (not paused, not stopped).
    bool IsPlaying(bool withChildren = true) const;
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const;
    // Playing, or still showing particles.
    bool IsAlive(bool withChildren = true) const;

    // Start colour and size, on this system or on it and every system below it.
    void SetStartColor(const ColorRange& color, bool withChildren = false);
    void ScaleStartSize(float factor, bool withChildren = false);

    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Ends particle `index` now: it is gone at the next step and no longer drawn.
    void KillParticle(size_t index);
    // Where particle `index` is in the world (the simulation space applied).
    Vector3 ParticleWorldPosition(size_t index) const;
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }

    // Advances the simulation by `dt` seconds (what each frame does while playing).
    void Step(float dt);

    // The material drawn with when `material` is null: unlit, alpha blended, white.
    static std::shared_ptr<Material> DefaultMaterial();
    // Every enabled system on an active object (what the renderer draws).
    static const std::vector<ParticleSystem*>& All();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    std::vector<ParticleSystem*> Family(bool withChildren);
    void EmitOne();
    void StepOnce(float dt);
    float Pick(const FloatRange& r);
    void Restart();

    std::vector<Particle> particles_;
    State state_ = State::Stopped;
    float cycleTime_ = 0;
    float delayLeft_ = 0;
    float emitCarry_ = 0;
    size_t nextBurst_ = 0;
    bool cycleDone_ = false;  // a one-shot system that has run its duration
    std::mt19937 rng_;
    bool seeded_ = false;
    bool listed_ = false;
    bool controlled_ = false;  // told to play, stop or pause before its first frame
};

}  // namespace eng
