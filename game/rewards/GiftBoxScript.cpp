#include "game/rewards/GiftBoxScript.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

void GiftBoxScript::PlayShake() {
    const eng::Ref<GiftBoxScript> self = this;
    eng::Tween::LocalRotate(transform(), {0, 0, 10}, 0.3f)
        .SetEase(eng::Ease::Shake)
        .SetDelay(eng::SceneryRandom::Range(0.0f, 5.0f))
        .OnComplete([self] {
            if (GiftBoxScript* box = self.Get(); box && box->isActiveAndEnabled()) box->PlayShake();
        });
}

// A box starts wobbling whenever it is shown; a wobble left from before is dropped.
// The wobble only dresses the screen: it draws from the scenery stream.
void GiftBoxScript::OnEnable() {
    eng::Tween::Kill(gameObject());
    PlayShake();
}

void GiftBoxScript::StopShake() {
    eng::Tween::Kill(gameObject());
    transform()->SetLocalEulerAngles({0, 0, 0});
}

}  // namespace game
