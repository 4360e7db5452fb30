/*
 * Runs a job's progress bar: StepActionBar advances the caller's counter and uses the other two
 * functions to show, fill and hide the bar.
 */
#include "game/carwash/ActionBar.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"
#include "game/ui/MaskBar.h"

namespace game {

void ShowActionBar(eng::GameObject* root, bool show) {
    if (root) root->SetActive(show);
}

void SetActionBarFill(eng::UIMask* mask, const eng::SlicedSprite* bar, float fill) {
    SetMaskBarFill(mask, bar ? bar->Dimensions().x * bar->GetScale().x : 0.0f, fill);
}

bool StepActionBar(eng::GameObject* root, eng::UIMask* mask, const eng::SlicedSprite* bar, float& count, float maxTime,
                   const std::function<void()>& done) {
    ShowActionBar(root, true);
    count += eng::Time::DeltaTime();
    // A job without a positive time is full on its first step.
    const float f = maxTime > 0 ? count / maxTime : 1.0f;
    SetActionBarFill(mask, bar, f);
    if (f < 1.0f || !done) return false;
    // Runs before the reset, so anything it writes to `count` is overwritten.
    done();
    count = 0;
    ShowActionBar(root, false);
    return true;
}

}  // namespace game
