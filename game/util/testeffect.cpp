/*
 * Plays an assigned particle effect once per key press; an empty reference does nothing.
 */
#include "game/util/testeffect.h"

#include "engine/input/Input.h"

namespace game {

void testeffect::Update() {
    if (!eng::Input::GetKeyDown(eng::KeyCode::A)) return;
    if (eng::ParticleSystem* ps = effect.Get()) ps->Play();
}

}  // namespace game
