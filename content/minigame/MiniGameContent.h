// The mini-games in the content scene: the mini-game screen with its thirteen
// playfields, the offer window over the title, the result screen and the
// debug window (with the title's debug button that opens it).
#pragma once

#include "engine/scene/Transform.h"

namespace game {
class MainScene;
}

namespace content::minigame {

void BuildMiniGames(eng::Transform* contentRoot, game::MainScene* main);

}  // namespace content::minigame
