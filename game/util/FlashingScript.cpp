/*
 * An endless tween held in tween_ feeds OnFlashValue, which switches the renderer; enabling starts
 * the tween and disabling kills it.
 */
#include "game/util/FlashingScript.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace game {

void FlashingScript::OnEnable() {
    tween_.Kill();
    // The callback holds a Ref and not a bare pointer, so a step that comes after the script is
    // gone does nothing.
    eng::Ref<FlashingScript> self = this;
    tween_ = eng::Tween::Value(0.0f, 1.0f, INTERVAL_FLASHING_TIME,
                               [self](float v) {
                                   if (FlashingScript* f = self.Get()) f->OnFlashValue(v);
                               })
                 .SetLoops(-1, eng::LoopType::PingPong)
                 .SetTarget(this);
}

// Only the swing ends here; the renderer stays as the last step left it.
void FlashingScript::OnDisable() { tween_.Kill(); }

void FlashingScript::OnFlashValue(float value) {
    auto* r = GetComponent<eng::MeshRenderer>();
    if (!r) return;
    if (value == 1.0f) r->SetEnabled(false);
    else if (value == 0.0f) r->SetEnabled(true);
}

}  // namespace game
