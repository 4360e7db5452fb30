/*
 * Sets the mini-game layer apart from the rest of the scene, then builds the screen object, the
 * playfields, and the interface, result, offer and debug pieces. The type value ties it together:
 * one index picks the builder, the data entry and the slot in miniGameObj. The screen's root must
 * exist before the builders run, because the playfields and the interface hang under it.
 */
#include "content/minigame/MiniGameContent.h"

#include "content/minigame/FieldParts.h"
#include "content/minigame/Fields.h"
#include "content/stage/StageObjects.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/MiniGameScene.h"

namespace content::minigame {

namespace {

// In the order of the saved type values.
constexpr FieldBuilder kBuilders[game::MiniGameScene::MAX] = {
    BuildLintRoller,
    BuildWindowCleaning,
    BuildPoolCleaning,
    BuildLawnMowing,
    BuildFallenLeaves,
    BuildPickUpTrash,
    BuildExcavator,
    BuildWipeGlasses,
    BuildSnowBlower,
    BuildLaundry,
    BuildVacuumCleaner,
    BuildPutThingsAway,
    BuildFlySwatter,
};

}  // namespace

void BuildMiniGames(eng::Transform* contentRoot, game::MainScene* main) {
    // The playfields are seen only by their own cameras and touch nothing else.
    eng::LayerMask::SetLayerName(kMiniGameLayer, "MiniGame");
    for (int other : {eng::Layer::Default, eng::Layer::UI, content::level::kDebrisLayer})
        eng::Physics::IgnoreLayerCollision(kMiniGameLayer, other);
    // Clears this one bit only, so the stage camera keeps drawing its other layers.
    if (eng::Camera* stageCamera = eng::Camera::main()) stageCamera->cullingMask &= ~(1u << kMiniGameLayer);

    eng::GameObject* go = eng::GameObject::Create("MiniGameScene", contentRoot);
    auto* scene = go->AddComponent<game::MiniGameScene>();
    scene->rootObj = eng::GameObject::Create("MiniGameSceneRoot", go->transform());
    const MiniGameFile& file = CurrentMiniGameFile();
    // If the table is empty after a failed load, the size test skips the types without an entry
    // and leaves their slots alone.
    for (int i = 0; i < game::MiniGameScene::MAX; ++i)
        if (kBuilders[i] && i < static_cast<int>(file.types.size()))
            scene->miniGameObj[i] = kBuilders[i](scene->rootObj->transform(), file.types[i]);
    BuildMiniGameInterface(scene);
    BuildMiniGameResult(contentRoot);
    BuildMiniGameOffer(contentRoot, main);
    BuildMiniGameDebugWindow(contentRoot, main);
}

}  // namespace content::minigame
