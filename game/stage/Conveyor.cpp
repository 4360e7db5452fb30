#include "game/stage/Conveyor.h"

#include <cmath>

#include "engine/time/Time.h"
#include "game/stage/StageManager.h"

namespace game {

void Conveyor::Update() {
    if (stopFlg) return;
    StageManager* stage = StageManager::Instance();
    eng::MeshRenderer* belt = renderer.Get();
    if (!stage || !belt) return;
    m_uvSpeed = stage->MoveSpeed() * UV_PER_STAGE_SPEED;
    // The texture repeats every unit: keeping the offset small keeps it exact
    // through a long session.
    float& u = belt->material()->mainTextureOffset.x;
    u = std::fmod(u + m_uvSpeed * eng::Time::DeltaTime(), 1.0f);
}

}  // namespace game
