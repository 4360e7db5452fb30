/*
 * Applies the starting visibility once, in Start; later SetActive calls stand.
 */
#include "game/ui/ObjectController.h"

#include "engine/scene/GameObject.h"

namespace game {

void ObjectController::Start() { gameObject()->SetActive(mStartVisibleFlg); }

}  // namespace game
