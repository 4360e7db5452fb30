// The debug tools' interface, shown only in a debug run: the DEBUG button among
// the title's controls, the debug menu and the number pad it opens.
#pragma once

#include "engine/scene/Transform.h"

namespace game {
class MainScene;
class TitleScene;
}  // namespace game

namespace content::debug {

void BuildDebugTools(game::MainScene* main, game::TitleScene* title, eng::Transform* parent);

}  // namespace content::debug
