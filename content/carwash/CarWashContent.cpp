/*
 * Builds the car-wash shop under the content root and joins its parts. One layout is handed to the
 * builders, and the goods templates made from it go to both the customers and the character. What
 * those builders return is passed on to the interface, which therefore comes last.
 */
#include "content/carwash/CarWashContent.h"

#include "content/carwash/ShopDataFile.h"
#include "content/carwash/ShopShapes.h"
#include "engine/app/Settings.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "game/carwash/MetaGameScene.h"
#include "game/carwash/MetaTutorialManager.h"

namespace content::carwash {

void BuildCarWashShop(eng::Transform* contentRoot) {
    const ShopLayout& layout = CurrentShopLayout();
    eng::LayerMask::SetLayerName(kShopLayer, "MetaGame");
    eng::Physics::IgnoreLayerCollision(kShopLayer, eng::Layer::UI);
    eng::Physics::IgnoreLayerCollision(kShopLayer, eng::Layer::Default);
    // The stage's camera never looks at the shop.
    if (eng::Camera* main = eng::Camera::main()) main->cullingMask &= ~(1u << kShopLayer);

    eng::GameObject* go = eng::GameObject::Create("MetaGameScene", contentRoot);
    auto* scene = go->AddComponent<game::MetaGameScene>();
    scene->rootObj = eng::GameObject::Create("MetaGameSceneRoot", go->transform());
    // With no setting the default "title" leaves this false; only the exact word "carwash" makes
    // it true.
    scene->openOnStart = eng::Settings::GetString("start_screen", "title") == "carwash";

    eng::GameObject* stage = Group("MetaStage", {0, 0, 0}, scene->rootObj->transform());
    stage->transform()->SetLocalEulerAngles({0, layout.heading, 0});
    BuildShopWorld(scene, stage->transform(), layout);
    BuildShopLanes(stage->transform(), layout);
    BuildShopGoods(stage->transform(), layout);
    const std::vector<game::MetaGoods*> goods = BuildGoodsTemplates(layout);
    // BuildShopCustomers writes through the MetaStageManager it finds on the stage, so that
    // component must be there by this line.
    game::MetaCustomerManager* customers = BuildShopCustomers(stage->transform(), layout, goods);
    game::MetaCharacter* chara = BuildShopCharacter(stage->transform(), layout, goods);
    game::MetaEmployeeManager* staff = BuildShopStaff(stage->transform(), layout);
    stage->AddComponent<game::MetaTutorialManager>();
    // Kept after the builders that fill the stage, so their objects already hang under it.
    OnShopLayer(stage);
    BuildShopInterface(scene, chara, customers, staff, layout);
}

}  // namespace content::carwash
