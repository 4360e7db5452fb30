/*
 * Simulates particles on the CPU and keeps the list of systems to draw. Update passes the frame's
 * time to Step, which hands it in short slices to StepOnce; a slice first ages and moves the live
 * particles, then emits new ones. Restart rewinds the emission clock, seeds the random generator
 * and sorts the bursts, so it has to come before the first emission. Play, Stop, Pause and
 * Simulate also set controlled_, which keeps Start from overriding an earlier call.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace eng {

namespace {
constexpr float kGravity = 9.81f;
// Long steps (Simulate, a hitch) are cut into pieces this long so that falling
// and emission along the way look the same as at frame rate.
constexpr float kMaxStep = 1.0f / 30.0f;

// Built on first use, so it does not depend on the order in which static objects are set up. The
// pointers do not own: each system adds and removes itself.
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> all;
    return all;
}
// Goes up when a system with randomSeed 0 is first seeded, not when one is constructed.
uint32_t gSystemsMade = 0;
}  // namespace

ParticleSystem::ParticleSystem() = default;

// A copy (Instantiate) takes the settings, not the live particles or state: it
// starts like a freshly placed system.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Behaviour(o),
      duration(o.duration),
      looping(o.looping),
      playOnAwake(o.playOnAwake),
      startDelay(o.startDelay),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startRotation(o.startRotation),
      angularVelocity(o.angularVelocity),
      startColor(o.startColor),
      gravityModifier(o.gravityModifier),
      drag(o.drag),
      maxParticles(o.maxParticles),
      simulationSpace(o.simulationSpace),
      useUnscaledTime(o.useUnscaledTime),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      shape(o.shape),
      shapeRadius(o.shapeRadius),
      shapeAngle(o.shapeAngle),
      shapeBoxSize(o.shapeBoxSize),
      fadeOut(o.fadeOut),
      endSizeScale(o.endSizeScale),
      material(o.material),
      sortingOrder(o.sortingOrder),
      randomSeed(o.randomSeed),
      collision(o.collision),
      collidesWith(o.collidesWith),
      collisionKillsParticles(o.collisionKillsParticles) {}

// Catches a system that is destroyed while still listed, which would leave a dangling pointer in
// the registry.
ParticleSystem::~ParticleSystem() {
    if (listed_) {
        auto& v = Registry();
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

std::shared_ptr<Material> ParticleSystem::DefaultMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = Material::Create(Material::Shader::UnlitTransparent);
        mat->name = "Default-Particle";
        return mat;
    }();
    return m;
}

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Registry(); }

// listed_ keeps a repeated enable from adding a second entry.
void ParticleSystem::OnEnable() {
    if (!listed_) {
        Registry().push_back(this);
        listed_ = true;
    }
}

// Leaves the particles and the play state as they are; only the registry entry goes.
void ParticleSystem::OnDisable() {
    if (listed_) {
        auto& v = Registry();
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        listed_ = false;
    }
}

void ParticleSystem::OnDestroy() { OnDisable(); }

void ParticleSystem::Start() {
    // Only this system: each child decides by its own playOnAwake. A Stop called before the first
    // frame holds, because it has set controlled_.
    if (playOnAwake && !controlled_) Play(false);
}

void ParticleSystem::Update() {
    // A stopped system with nothing left to show has nothing to step: most
    // effects wait like this for their next hit.
    if (state_ == State::Stopped && particles_.empty()) return;
    // A stopped system with live particles still gets here, so they can finish their lives.
    Step(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

// Leaves live particles and state_ to the callers. Seeding happens once, so a replay draws on from
// where the generator was and does not repeat the first run.
void ParticleSystem::Restart() {
    if (!seeded_) {
        // The counter gives systems seeded one after another different sequences under the same
        // game seed.
        const uint32_t seed = randomSeed != 0 ? randomSeed
                                              : static_cast<uint32_t>(Random::GetSeed() * 2654435761u) + ++gSystemsMade;
        rng_.seed(seed);
        seeded_ = true;
    }
    cycleTime_ = 0;
    delayLeft_ = std::max(startDelay, 0.0f);
    emitCarry_ = 0;
    nextBurst_ = 0;
    cycleDone_ = false;
    // StepOnce walks the bursts with one index and waits at the first that is not due, so they
    // must be in time order. Bursts added later are sorted at the next Restart.
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->controlled_ = true;
        // Calling Play again while a system is emitting does not rewind it.
        if (ps->state_ == State::Playing && !ps->cycleDone_) continue;
        // A paused system goes on where it stopped; a stopped one, or a one-shot
        // whose last particles are still flying, starts over.
        if (ps->state_ == State::Stopped || ps->cycleDone_) ps->Restart();
        ps->state_ = State::Playing;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->controlled_ = true;
        ps->state_ = State::Stopped;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->controlled_ = true;
        ps->state_ = State::Paused;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->controlled_ = true;
        if (restart) {
            ps->particles_.clear();
            ps->Restart();
        } else if (ps->state_ == State::Stopped && !ps->seeded_) {
            ps->Restart();
        }
        // Step ignores a paused system and StepOnce emits only for a playing one, so the state is
        // Playing just for this call.
        ps->state_ = State::Playing;
        ps->Step(std::max(t, 0.0f));
        ps->state_ = State::Paused;
    }
}

bool ParticleSystem::IsPlaying(bool withChildren) const {
    if (!withChildren || !gameObject()) return isPlaying();
    for (const ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (ps->isPlaying()) return true;
    return false;
}

// True during the start delay too. A one-shot past its duration answers false here, while
// isPlaying stays true until its last particle dies.
bool ParticleSystem::isEmitting() const { return state_ == State::Playing && !cycleDone_; }

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem* ps) { return ps->isPlaying() || ps->isPaused() || !ps->particles_.empty(); };
    if (!withChildren || !gameObject()) return alive(this);
    for (const ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (alive(ps)) return true;
    return false;
}

void ParticleSystem::SetStartColor(const ColorRange& color, bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->startColor = color;
}

// Repeated calls multiply: a factor of 2 given twice makes 4. Live particles keep their size.
void ParticleSystem::ScaleStartSize(float factor, bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->startSize *= factor;
}

// Does not erase, so the other indices stay valid while a caller walks the list. With its age at
// its lifetime, the particle is removed by the next StepOnce and counts in particleCount until
// then.
void ParticleSystem::KillParticle(size_t index) {
    if (index >= particles_.size()) return;
    Particle& p = particles_[index];
    p.age = p.lifetime;
    p.color.a = 0;
    p.size = 0;
}

Vector3 ParticleSystem::ParticleWorldPosition(size_t index) const {
    if (index >= particles_.size()) return Vector3(0);
    const Vector3& p = particles_[index].position;
    if (simulationSpace == ParticleSimulationSpace::Local && transform()) return transform()->TransformPoint(p);
    return p;
}

float ParticleSystem::Pick(const FloatRange& r) {
    // A fixed value uses no random draw. Below, a range given in reverse is put in order, as the
    // distribution requires.
    if (r.min == r.max) return r.min;
    return std::uniform_real_distribution<float>(std::min(r.min, r.max), std::max(r.min, r.max))(rng_);
}

void ParticleSystem::Emit(int count) {
    // An unseeded generator would give every system the same sequence.
    if (!seeded_) Restart();
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit new particles are dropped; older ones are not replaced.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    auto onSphere = [&] {
        // An even height and an even angle spread directions evenly over the sphere. The max
        // guards the root against rounding below zero.
        const float z = u(rng_) * 2 - 1, a = u(rng_) * 2 * Mathf::PI, r = std::sqrt(std::max(0.0f, 1 - z * z));
        return Vector3(r * std::cos(a), z, r * std::sin(a));
    };
    Vector3 pos(0), dir(0, 1, 0);
    switch (shape) {
        case ParticleShape::Point:
            dir = onSphere();
            break;
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            dir = onSphere();
            if (shape == ParticleShape::Hemisphere) dir.y = std::fabs(dir.y);
            // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius,
            // which encloses an eighth of the volume.
            pos = dir * (shapeRadius * std::cbrt(u(rng_)));
            break;
        }
        case ParticleShape::Cone: {
            // Points on the base disc, heading out at an angle that grows with
            // their distance from the axis, like a nozzle.
            const float a = u(rng_) * 2 * Mathf::PI, f = std::sqrt(u(rng_));
            const Vector3 radial(std::cos(a), 0, std::sin(a));
            pos = radial * (shapeRadius * f);
            // With a shapeAngle of 25, a point at half the radius leans 12.5 degrees. The clamp
            // keeps an upward part in the direction.
            const float tilt = Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad * f;
            dir = Vector3(0, std::cos(tilt), 0) + radial * std::sin(tilt);
            break;
        }
        case ParticleShape::Box:
            pos = Vector3(u(rng_) - 0.5f, u(rng_) - 0.5f, u(rng_) - 0.5f) * shapeBoxSize;
            break;
        case ParticleShape::Circle: {
            const float a = u(rng_) * 2 * Mathf::PI;
            dir = Vector3(std::cos(a), 0, std::sin(a));
            // The square root spreads points evenly over the disc: a draw of 0.25 lands at half
            // the radius.
            pos = dir * (shapeRadius * std::sqrt(u(rng_)));
            break;
        }
    }
    Particle p;
    const float speed = Pick(startSpeed);
    p.position = pos;
    p.velocity = dir * speed;
    // In world space the transform is applied once, at birth, so particles stay behind when the
    // emitter moves. Velocity takes only the rotation, so scale does not alter speed.
    if (simulationSpace == ParticleSimulationSpace::World && transform()) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->Rotation() * (dir * speed);
    }
    const float t = u(rng_);
    p.startColor = Lerp(startColor.min, startColor.max, t);
    p.color = p.startColor;
    p.startSize = p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.angularVelocity = Pick(angularVelocity);
    // StepOnce divides by the lifetime, so it must not be zero.
    p.lifetime = std::max(Pick(startLifetime), 1e-3f);
    particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
    if (state_ == State::Paused || dt <= 0) return;
    while (dt > 0) {
        const float h = std::min(dt, kMaxStep);
        StepOnce(h);
        dt -= h;
    }
}

void ParticleSystem::StepOnce(float dt) {
    // Age and move what is alive.
    Vector3 gravity(0, -kGravity * gravityModifier, 0);
    // Turns world down into the object's axes, so particles of a tilted emitter still fall
    // straight down.
    if (simulationSpace == ParticleSimulationSpace::Local && transform())
        gravity = transform()->InverseTransformDirection(gravity);
    // Stops at 0 so that strong drag cannot reverse the motion: drag 60 over 1/30 s would give -1.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        const float f = Mathf::Clamp01(p.age / p.lifetime);
        p.size = p.startSize * Mathf::LerpUnclamped(1.0f, endSizeScale, f);
        // Rebuilt from the start colour in each slice, so the fade does not compound: a quarter
        // through its life a particle has three quarters of its alpha.
        p.color = p.startColor;
        if (fadeOut) p.color.a *= 1.0f - f;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    // Particles emitted below keep age 0 until the next slice.
    if (state_ != State::Playing) return;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Only the time past the delay emits: with 0.01 s left and a 0.03 s slice, 0.02 s remain.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    if (cycleDone_) {
        if (particles_.empty()) state_ = State::Stopped;
        return;
    }
    // With a zero duration the loop below would take steps of no length and never end when
    // looping.
    const float cycle = std::max(duration, 1e-3f);
    float left = dt;
    while (left > 0 && !cycleDone_) {
        const float room = cycle - cycleTime_;
        // Ends each pass at the cycle's end at the latest; what is left of the slice goes into the
        // next cycle.
        const float h = std::min(left, room);
        cycleTime_ += h;
        left -= h;
        // Keeps fractions between slices and across cycles: 10 per second at 1/60 s adds a sixth,
        // so one particle comes every six slices.
        emitCarry_ += rateOverTime * h;
        // A little slack, so 20 per second for a second is 20 and not 19.
        while (emitCarry_ >= 1.0f - 1e-4f) {
            EmitOne();
            emitCarry_ -= 1.0f;
        }
        // Runs before the end-of-cycle check, so a burst timed exactly at the duration still
        // fires.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_ + 1e-6f) {
            for (int i = 0; i < bursts[nextBurst_].count; ++i) EmitOne();
            ++nextBurst_;
        }
        if (cycleTime_ >= cycle - 1e-6f) {
            if (looping) {
                cycleTime_ = 0;
                nextBurst_ = 0;
            } else {
                cycleDone_ = true;
            }
        }
    }
    if (cycleDone_ && particles_.empty()) state_ = State::Stopped;
}

}  // namespace eng
