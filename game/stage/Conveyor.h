// A conveyor belt: scrolls its belt texture at a speed tied to the stage speed.
// The main stage's belt and the car-wash lanes use the same behaviour.
#pragma once

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace game {

class Conveyor : public eng::Behaviour {
public:
    // Texture units per second for each unit per second of the stage.
    static constexpr float UV_PER_STAGE_SPEED = -0.235f;

    eng::Ref<eng::MeshRenderer> renderer;
    float m_uvSpeed = 0;
    bool stopFlg = true;

    void Update() override;
};

}  // namespace game
