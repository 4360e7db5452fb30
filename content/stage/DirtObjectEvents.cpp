/*
 * Watches a crushable object's hit points once a frame and turns each drop into effects. Update
 * compares the current value with the one it stored last frame: a drop goes to OnHit, and the
 * first drop to zero or below goes on to OnCleared. It also watches the game state for the moment
 * the results begin.
 */
#include "content/stage/DirtObjectEvents.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/stage/CrushObject.h"
#include "game/stage/DirtObject.h"
#include "game/stage/WasherEffectListManager.h"
#include "game/util/ParticleSystemRotation.h"
#include "game/util/SimpleEffect.h"

namespace content::level {

namespace {
// Confetti over a cleared object: a one-off burst that turns to a random
// heading and goes by itself.
void ClearBurst(const eng::Vector3& at) {
    eng::GameObject* go = eng::GameObject::Create("ClearBurst");
    go->transform()->SetPosition(at);
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.1f;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 36}};
    ps->shape = eng::ParticleShape::Cone;
    ps->shapeAngle = 40;
    ps->shapeRadius = 0.3f;
    ps->startSpeed = {3.0f, 5.5f};
    ps->startSize = {0.1f, 0.2f};
    ps->startLifetime = {0.9f, 1.4f};
    ps->startRotation = {0, 360};
    ps->angularVelocity = {-400, 400};
    ps->startColor = eng::ColorRange(eng::Color::Bytes(255, 80, 140), eng::Color::Bytes(90, 220, 255));
    ps->gravityModifier = 0.9f;
    ps->drag = 0.6f;
    ps->fadeOut = true;
    ps->simulationSpace = eng::ParticleSimulationSpace::World;
    go->AddComponent<game::ParticleSystemRotation>();
    // The longest confetti piece lives 1.4 seconds from a burst at time zero, so 1.5 lets the last
    // one fade.
    go->AddComponent<game::SimpleEffect>()->lifeTime = 1.5f;
}
}  // namespace

void DirtObjectEvents::Update() {
    game::CrushObject* object = crushObject.Get();
    game::DirtObject* d = dirt.Get();
    if (!object || !d) return;
    const int hp = object->HP();
    // The stored value starts at -1, so the first pass only records it. A fall from 5 to 3 within
    // one frame counts as one hit.
    if (lastHp_ >= 0 && hp < lastHp_) {
        OnHit();
        if (hp <= 0 && !cleared_) OnCleared();
    }
    lastHp_ = hp;

    const game::GameManager* gm = game::GameManager::Instance();
    const bool result = gm && gm->CurrentState() == game::GameManager::RESULT;
    // Acts only on the frame the result state is entered; an object with a parade is left alone.
    if (result && !resultSeen_ && d->IsBoss() && !d->isMove) d->ResetCildObjLocalEulerAngles(true);
    resultSeen_ = result;
}

void DirtObjectEvents::OnHit() {
    ++hits_;
    game::DirtObject* d = dirt.Get();
    if (!d->isFoam) return;
    if (eng::GameObject* cap = d->foamObj.Get(); cap && !cap->activeSelf()) cap->SetActive(true);
    game::WasherEffectListManager* list = game::WasherEffectListManager::Instance();
    if (!list || list->GetFoamNum() == 0) return;
    // The remainder keeps the index inside the list: spray 3 of 2 becomes 1.
    game::WasherEffect* fx = list->InstantiateFoamEffect(foamSpray % list->GetFoamNum());
    if (!fx) return;
    // Woken only once it knows whose foam it is.
    fx->dirtObj = d;
    fx->transform()->SetPosition(transform()->TransformPoint({0, foamHeight, 0}));
    // The spray takes the body's x scale on all three axes, or 1 without a body.
    const float k = crushObject->obj ? crushObject->obj->transform()->LocalScale().x : 1.0f;
    fx->transform()->SetLocalScale({k, k, k});
    fx->gameObject()->SetActive(true);
}

void DirtObjectEvents::OnCleared() {
    cleared_ = true;
    game::DirtObject* d = dirt.Get();
    d->Dance();
    d->Move();
    if (d->isDance || d->isMove) ClearBurst(transform()->TransformPoint({0, 0.4f, 0}));
}

}  // namespace content::level
