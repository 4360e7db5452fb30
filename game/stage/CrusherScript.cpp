/*
 * Readies a crusher for one of two uses. Init keeps the striking part's current pose as the rest
 * pose, so it has to run before a stroke moves that part. ShowOnInterface turns the crusher into a
 * display item instead.
 */
#include "game/stage/CrusherScript.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

namespace game {

void CrusherScript::Init() {
    if (eng::GameObject* part = obj.Get()) {
        defaultLocalPos = part->transform()->LocalPosition();
        defaultRot = part->transform()->LocalEulerAngles();
    } else {
        eng::Log::Error("CrusherScript: 打撃部(obj)がありません");
    }
    transform()->SetLocalEulerAngles({0, 0, 0});
}

namespace {
void PutOnLayer(eng::GameObject* go, int layer) {
    go->SetLayer(layer);
    for (eng::Transform* child : go->transform()->Children()) PutOnLayer(child->gameObject(), layer);
}
}  // namespace

void CrusherScript::ShowOnInterface(eng::Transform* parent, const eng::Vector3& localPos,
                                    const eng::Vector3& localEuler, const eng::Vector3& localScale) {
    eng::Transform* t = transform();
    // The parent comes first: the pose that follows is relative to it.
    t->SetParent(parent, false);
    t->SetLocalPosition(localPos);
    t->SetLocalEulerAngles(localEuler);
    t->SetLocalScale(localScale);
    if (eng::GameObject* part = obj.Get()) {
        // Looked up on the striking part itself, not on its children; either may be absent.
        if (auto* box = part->GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
        if (auto* body = part->GetComponent<eng::Rigidbody>()) body->SetEnabled(false);
    }
    PutOnLayer(gameObject(), eng::Layer::UI);
}

void CrusherScript::PlayCrushEffect() {
    if (eng::ParticleSystem* effect = crushEffect.Get()) effect->Play();
}

}  // namespace game
