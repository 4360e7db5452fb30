// The skin shop screen in the content scene: the sample area, the two tabs,
// the scrolling two-row list of item buttons with its arrows and bar, the buy,
// video and return controls, the unlock burst and the video's coin flight, all
// wired to the shop's screen controller.
//
// Depth: the interface camera sits at z = -100 and the message box at about
// z = -5. Everything of the shop that the crusher models could cover lies
// behind z = 100, so that a dialog always draws over the models.
#pragma once

#include "engine/scene/GameObject.h"

namespace game {
class SkinSelectScene;
}

namespace content::rewards {

// The grid's own unit (the gap between two buttons is 48 of them) in interface
// units: one column of the list is 48 x this wide on screen.
inline constexpr float kGridScale = 3.6f;

// Builds the screen under the shop's rootObj.
void BuildSkinShop(game::SkinSelectScene* shop);

// The item button template (a prefab): a card that is the touchable button,
// the holder of the item's picture, the lock background with the lock, the
// price badge and the question mark, and the bonus marking. Its own unit is one
// interface unit at the grid's scale.
eng::GameObject* BuildSkinSelectBtnTemplate();

}  // namespace content::rewards
