#include "game/stage/CrusherScript.h"

#include "engine/core/Log.h"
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

void CrusherScript::PlayCrushEffect() {
    if (eng::ParticleSystem* effect = crushEffect.Get()) effect->Play();
}

}  // namespace game
