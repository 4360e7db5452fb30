// The action bar over a shop worker's head (the player's character and the
// employees): shown while a job's time runs, filled from its left edge by the
// share of that time gone, and hidden when the job is done.
#pragma once

#include <functional>

namespace eng {
class GameObject;
class SlicedSprite;
class UIMask;
}  // namespace eng

namespace game {

void ShowActionBar(eng::GameObject* root, bool show);
void SetActionBarFill(eng::UIMask* mask, const eng::SlicedSprite* bar, float fill);
// One physics step of a job of `maxTime` seconds: shows the bar, adds the
// frame's time to `count` and fills the bar; once full, runs `done` (when
// there is one), sets `count` to 0, hides the bar and answers true.
bool StepActionBar(eng::GameObject* root, eng::UIMask* mask, const eng::SlicedSprite* bar, float& count, float maxTime,
                   const std::function<void()>& done);

}  // namespace game
