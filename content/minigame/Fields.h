// The builders of the mini-game content, one per playfield and one per
// interface piece; MiniGameContent.cpp calls them in order.
#pragma once

#include "content/minigame/MiniGameData.h"
#include "engine/scene/Transform.h"

namespace game {
class MainScene;
class MiniGameBase;
class MiniGameScene;
}  // namespace game

namespace content::minigame {

// Each builds its type's field under the screen's root and answers the game.
using FieldBuilder = game::MiniGameBase* (*)(eng::Transform* screenRoot, const TypeEntry& entry);
game::MiniGameBase* BuildLintRoller(eng::Transform* screenRoot, const TypeEntry& entry);
game::MiniGameBase* BuildWindowCleaning(eng::Transform* screenRoot, const TypeEntry& entry);
game::MiniGameBase* BuildPoolCleaning(eng::Transform* screenRoot, const TypeEntry& entry);
game::MiniGameBase* BuildLawnMowing(eng::Transform* screenRoot, const TypeEntry& entry);
game::MiniGameBase* BuildFallenLeaves(eng::Transform* screenRoot, const TypeEntry& entry);
game::MiniGameBase* BuildPickUpTrash(eng::Transform* screenRoot, const TypeEntry& entry);
game::MiniGameBase* BuildExcavator(eng::Transform* screenRoot, const TypeEntry& entry);
game::MiniGameBase* BuildWipeGlasses(eng::Transform* screenRoot, const TypeEntry& entry);
game::MiniGameBase* BuildSnowBlower(eng::Transform* screenRoot, const TypeEntry& entry);
game::MiniGameBase* BuildLaundry(eng::Transform* screenRoot, const TypeEntry& entry);
game::MiniGameBase* BuildVacuumCleaner(eng::Transform* screenRoot, const TypeEntry& entry);
game::MiniGameBase* BuildPutThingsAway(eng::Transform* screenRoot, const TypeEntry& entry);
game::MiniGameBase* BuildFlySwatter(eng::Transform* screenRoot, const TypeEntry& entry);

// The screen's own interface: names, counter, guide, continue and debug buttons.
void BuildMiniGameInterface(game::MiniGameScene* scene);
// The result screen, the offer window and the debug window.
void BuildMiniGameResult(eng::Transform* contentRoot);
void BuildMiniGameOffer(eng::Transform* contentRoot, game::MainScene* main);
void BuildMiniGameDebugWindow(eng::Transform* contentRoot, game::MainScene* main);

}  // namespace content::minigame
