/*
 * Passes Move on to the duck list's Init, if one is set.
 */
#include "game/stage/ClearMove.h"

#include "game/stage/DuckList.h"

namespace game {

void ClearMove::Move() {
    if (DuckList* list = duckList.Get()) list->Init();
}

}  // namespace game
