#include "game/util/AutoDestroyMaterials.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
bool Draws(const eng::GameObject* go) {
    return go->GetComponent<eng::MeshRenderer>() || go->GetComponent<eng::ParticleSystem>();
}

bool HasCopy(const eng::GameObject* go) {
    for (const AutoDestroyMaterials* a : go->GetComponents<AutoDestroyMaterials>())
        if (!a->IsRoot) return true;
    return false;
}

void Spread(eng::GameObject* go) {
    if (Draws(go) && !HasCopy(go)) go->AddComponent<AutoDestroyMaterials>()->IsRoot = false;
    for (eng::Transform* child : go->transform()->Children()) Spread(child->gameObject());
}
}  // namespace

void AutoDestroyMaterials::Start() {
    if (IsRoot) Spread(gameObject());
}

void AutoDestroyMaterials::OnDestroy() {
    if (IsRoot) return;
    if (auto* r = GetComponent<eng::MeshRenderer>(); r && r->HasOwnMaterial()) r->SetMaterial(nullptr);
    // A particle system's material is its own once something gave it one of
    // its own (the shared default is never held here).
    if (auto* ps = GetComponent<eng::ParticleSystem>()) ps->material.reset();
}

}  // namespace game
