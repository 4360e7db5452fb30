/*
 * Builds the particle effects and the coin badge used for celebrations in the interface.
 * InterfaceEffect makes a silent one-shot system, and Confetti and BannerSparkle then give it a
 * shape, colours and timing. The sorting orders form one stack: sparkle at 415, badge at 420 and
 * 421, confetti on top at 480.
 */
#include "content/ui/Celebration.h"

#include "content/ui/Widgets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

namespace content::ui {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;

// Nothing is emitted until the caller plays the system, and the zero rate means each effect must
// add its own burst or rate.
eng::ParticleSystem* InterfaceEffect(const char* name, Vector3 pos, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(eng::Layer::UI);
    go->transform()->SetLocalPosition(pos);
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->rateOverTime = 0;
    ps->simulationSpace = eng::ParticleSimulationSpace::World;
    ps->fadeOut = true;
    return ps;
}

eng::ParticleSystem* Confetti(const char* name, Vector3 pos, float angle, Transform* parent) {
    eng::ParticleSystem* ps = InterfaceEffect(name, pos, parent);
    ps->duration = 0.3f;
    // All 70 pieces leave at once. They live 1.6 to 2.6 seconds, well past the system's duration
    // of 0.3.
    ps->bursts = {{0.0f, 70}};
    ps->shape = eng::ParticleShape::Cone;
    ps->shapeAngle = 22;
    ps->shapeRadius = 10;
    ps->startSpeed = {700, 1250};
    ps->startLifetime = {1.6f, 2.6f};
    ps->startSize = {14, 26};
    ps->startRotation = {0, 360};
    ps->angularVelocity = {-360, 360};
    ps->gravityModifier = 55;
    ps->drag = 1.6f;
    ps->startColor = eng::ColorRange(Color::Bytes(255, 70, 120), Color::Bytes(80, 200, 255));
    ps->sortingOrder = 480;
    // The cone points along the object's local z: turn it up the screen.
    ps->transform()->SetLocalEulerAngles({-90, 0, angle});
    return ps;
}

eng::ParticleSystem* BannerSparkle(Vector3 pos, Transform* parent) {
    eng::ParticleSystem* sparkle = InterfaceEffect("Sparkle", pos, parent);
    sparkle->duration = 1.5f;
    // Over the duration of 1.5 seconds this makes about 36 sparkles.
    sparkle->rateOverTime = 24;
    sparkle->shape = eng::ParticleShape::Box;
    sparkle->shapeBoxSize = {520, 140, 1};
    sparkle->startSpeed = {10, 40};
    sparkle->startLifetime = {0.5f, 0.9f};
    sparkle->startSize = {16, 30};
    sparkle->startColor = eng::ColorRange(Color::White(), Color::Bytes(255, 240, 150));
    sparkle->sortingOrder = 415;
    return sparkle;
}

// Returns the label and not the badge, so the caller can replace the "+0" with the real gain.
eng::Label* CoinBadge(eng::Vector2 size, float iconX, int fontSize, Transform* parent) {
    GameObject* badge = MakeSliced("CoinBadge", "coin_badge", size, {0, 0, 0}, parent, 420)->gameObject();
    // The icon scales with the badge's height: 112 gives full size, 56 gives half.
    MakeSprite("CoinIcon", "icon_coin", {iconX, 0, -1}, badge->transform(), 421, size.y / 112.0f);
    eng::Label* gain = MakeLabel("GetPoint", "+0", fontSize, {30, 0, -1}, badge->transform(), 421, Color::Bytes(255, 240, 120));
    gain->SetEffect(eng::Label::Effect::Outline, Color::Bytes(60, 40, 20), {3, 3});
    return gain;
}

}  // namespace content::ui
