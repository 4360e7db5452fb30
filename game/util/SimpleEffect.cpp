/*
 * Hands the delayed destruction of its own object to WaitAfterExec.
 */
#include "game/util/SimpleEffect.h"

#include "engine/scene/GameObject.h"

namespace game {

void SimpleEffect::Start() {
    WaitAfterExec(lifeTime, [this] { eng::Destroy(gameObject()); });
}

}  // namespace game
