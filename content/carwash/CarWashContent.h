// The car-wash shop in the content scene: its 3D stage (floor, walls, lanes,
// washers, stations, the character and the customers' templates) seen by its
// own orthographic camera, and its interface (meta points, the day's gauge,
// signs, arrows, bubbles, confetti, the joystick), all wired to the shop's
// screen controller. Built from content/data/carwash.json.
#pragma once

#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIMask.h"
#include "game/carwash/MetaRegister.h"

namespace game {
class CarWashCar;
class MetaCharacter;
class MetaCustomerManager;
class MetaEmployeeManager;
class MetaUpgradeManager;
class MetaGoods;
class MetaGameScene;
class MetaSpeechBubble;
}  // namespace game

namespace content::carwash {

struct ShopLayout;

void BuildCarWashShop(eng::Transform* contentRoot);

// Parts of the build, each in its own file. The stage's root is turned by the
// layout's heading; places are on its floor plan.
void BuildShopWorld(game::MetaGameScene* scene, eng::Transform* stage, const ShopLayout& layout);
void BuildShopLanes(eng::Transform* stage, const ShopLayout& layout);
// One template per car colour of the layout.
std::vector<game::CarWashCar*> BuildCarTemplates(const ShopLayout& layout);
// One template per goods number, and the goods shop's stations.
std::vector<game::MetaGoods*> BuildGoodsTemplates(const ShopLayout& layout);
void BuildShopGoods(eng::Transform* stage, const ShopLayout& layout);
game::MetaCharacter* BuildShopCharacter(eng::Transform* stage, const ShopLayout& layout,
                                        const std::vector<game::MetaGoods*>& goods);
game::MetaCustomerManager* BuildShopCustomers(eng::Transform* stage, const ShopLayout& layout,
                                              const std::vector<game::MetaGoods*>& goods);
// The staff at their stations (all off until hired).
game::MetaEmployeeManager* BuildShopStaff(eng::Transform* stage, const ShopLayout& layout);
void BuildShopInterface(game::MetaGameScene* scene, game::MetaCharacter* chara, game::MetaCustomerManager* customers,
                        game::MetaEmployeeManager* staff, const ShopLayout& layout);
// The upgrade dialog (closed) in the shop's interface.
game::MetaUpgradeManager* BuildUpgradeDialog(eng::Transform* interfaceRoot);

// A bar that fills from its left edge: a frame, the fill, and a mask over the
// share not yet filled (the fill rule of game/ui/MaskBar).
struct ShopBar {
    eng::GameObject* root = nullptr;
    eng::SlicedSprite* fill = nullptr;
    eng::UIMask* mask = nullptr;
};
ShopBar MakeShopBar(const char* name, const char* fillSprite, eng::Vector2 size, eng::Vector3 pos, eng::Transform* parent,
                    int order);

// A register's counter with its cash machine, bill effect, sign and arrow
// anchors, and the zone (with its mark) where the player takes the payments.
game::MetaRegister* BuildRegister(game::MetaRegister::Type type, eng::Vector2 at, eng::Vector2 zone, const eng::Color& counter,
                                  eng::Transform* parent);

// A speech bubble (hidden) under an interface parent.
game::MetaSpeechBubble* MakeSpeechBubble(const char* name, eng::Transform* parent);

// Carried goods stack in the arms at this step, one item over the other.
inline constexpr float kGoodsStackStep = 0.38f;

// A place of the floor plan at a height.
inline eng::Vector3 OnFloor(eng::Vector2 p, float y = 0) { return {p.x, y, p.y}; }

}  // namespace content::carwash
