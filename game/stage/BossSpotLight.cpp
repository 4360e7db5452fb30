/*
 * Restarts an endless back-and-forth turn on each spotlight at every enable, and records the drawn
 * values in sways_ under the light's own index.
 */
#include "game/stage/BossSpotLight.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

void BossSpotLight::OnEnable() {
    // Sized before the loop, so a missing light keeps a zero entry and the indices still match.
    sways_.assign(spotlights.size(), {});
    for (size_t k = 0; k < spotlights.size(); ++k) {
        eng::Transform* light = spotlights[k].Get();
        if (!light) continue;
        // The earlier sway has no end of its own and would otherwise fight the new one.
        eng::Tween::Kill(light->gameObject());
        eng::Vector3 e = light->LocalEulerAngles();
        e.z = 180;
        light->SetLocalEulerAngles(e);
        const bool inner = k == 0 || k == 2;
        Sway& s = sways_[k];
        s.angle = inner ? eng::SceneryRandom::Range(20.0f, 40.0f) : eng::SceneryRandom::Range(30.0f, 50.0f);
        s.seconds = inner ? eng::SceneryRandom::Range(1.0f, 1.5f) : eng::SceneryRandom::Range(1.5f, 2.0f);
        eng::Tween::LocalRotateAround(light, {0, 0, 1}, s.angle, s.seconds)
            .SetEase(eng::Ease::InOutQuad)
            .SetLoops(-1, eng::LoopType::PingPong);
    }
}

}  // namespace game
