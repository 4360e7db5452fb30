// The bonus screens in the content scene: the daily bonus window (opened by the
// title's calendar control), the login bonus window, the gift-box screen and
// the treasure screen that follow a result, and the title's profile panel.
#pragma once

#include "engine/scene/Transform.h"

namespace game {
class MainScene;
class TitleScene;
}  // namespace game

namespace content::bonus {

void BuildDailyBonus(game::MainScene* main, eng::Transform* contentRoot);
void BuildLoginBonus(eng::Transform* contentRoot);
void BuildGiftBoxScreen(eng::Transform* contentRoot);
void BuildTreasureScreen(eng::Transform* contentRoot);
// The profile panel of the title screen object, and the profile control among
// the stage's title controls that opens it.
void BuildProfilePanel(game::TitleScene* title, game::MainScene* main);

}  // namespace content::bonus
