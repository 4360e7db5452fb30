/*
 * Shows a gift's tick and turns the gift's index into the number of a background or crusher.
 */
#include "game/rewards/DailyItem.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

// 0 to 4 become 5 to 9; anything else gives 0.
int DailyItem::BGNo(int num) { return num >= 0 && num <= 4 ? 5 + num : 0; }
// 0 to 3 become 13 to 16; anything else gives 0.
int DailyItem::WasherNo(int num) { return num >= 0 && num <= 3 ? 13 + num : 0; }

void DailyItem::Check(bool _enable) {
    if (eng::GameObject* tick = checkObj.Get()) tick->SetActive(_enable);
}

void DailyItem::CheckAnimation() {
    eng::GameObject* tick = checkObj.Get();
    if (!tick) return;
    tick->SetActive(true);
    tick->transform()->SetLocalScale({0, 0, 1});
    eng::Tween::PunchRotation(transform(), {0, 0, 20}, 0.3f);
    eng::Tween::Scale(tick->transform(), eng::Vector2(1, 1), 0.2f);
}

}  // namespace game
