// The goods shop beside the walkway: four goods (bottles of car shampoo in
// four colours), their stocks along the west wall (crates that never run
// out), the shelves the player fills and the customers empty, a purchase pad
// where each shelf not yet bought will stand, the goods register with its
// line, the trash can, and the upgrade spot on the walkway.
#include <string>

#include "content/carwash/CarWashContent.h"
#include "content/carwash/ShopDataFile.h"
#include "content/carwash/ShopShapes.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/carwash/MetaGoods.h"
#include "game/carwash/MetaGoodsShelf.h"
#include "game/carwash/MetaGoodsStock.h"
#include "game/carwash/MetaRegister.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaUpgradeArea.h"
#include "game/carwash/MetaUpgradeGoodsShelf.h"

namespace content::carwash {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;
using eng::Vector3;

namespace {

const Color kRack = Color::Bytes(214, 150, 92);
const Color kRackShelf = Color::Bytes(245, 226, 196);
const Color kCrate = Color::Bytes(196, 140, 80);
const Color kCounter = Color::Bytes(80, 190, 120);
const Color kTrash = Color::Bytes(110, 130, 150);
const Color kUpgrade = Color::Bytes(160, 110, 230);

// One bottle of goods: body, label band and cap, standing on its origin.
void BuildBottle(Transform* parent, const Color& c) {
    Shape("Bottle", UnitCylinder(), {0.26f, 0.28f, 0.26f}, {0, 0.14f, 0}, c, parent);
    Shape("Label", UnitCylinder(), {0.27f, 0.09f, 0.27f}, {0, 0.15f, 0}, Color::White(), parent);
    Shape("Neck", UnitCylinder(), {0.12f, 0.06f, 0.12f}, {0, 0.31f, 0}, Shade(c, 0.8f), parent);
    Shape("Cap", UnitCylinder(), {0.14f, 0.04f, 0.14f}, {0, 0.35f, 0}, Color::White(), parent);
}

// A zone the player stands in, with a ring on the floor that shows it.
void Pad(const char* tag, Vector2 at, const Color& c, Transform* parent, float size = 1.5f) {
    GameObject* pad = Zone("Zone", tag, {size, 2.0f, size}, OnFloor(at, 1.0f), parent);
    Shape("ZoneMark", UnitCylinder(), {size * 0.85f, 0.04f, size * 0.85f}, {0, -0.95f, 0}, c, pad->transform());
}

game::MetaGoodsShelf* BuildShelf(int no, const ShopLayout& s, Transform* parent) {
    const ShelfLayout& at = s.goods.shelves[no];
    GameObject* go = Group("MetaGoodsShelf", OnFloor(at.at), parent);
    Transform* t = go->transform();
    // The rack runs along the plan's z, open to the player's side and the customers'.
    Wall("Rack", {0.9f, 0.3f, 2.4f}, {0, 0.15f, 0}, kRack, t);
    Block("Board", {1.0f, 0.08f, 2.5f}, {0, 0.7f, 0}, kRackShelf, t);
    for (float z : {-1.15f, 1.15f}) Block("Post", {0.14f, 1.3f, 0.14f}, {0, 0.65f, z}, kRack, t);
    Block("Top", {0.5f, 0.1f, 2.5f}, {0, 1.3f, 0}, kRack, t);
    auto* shelf = go->AddComponent<game::MetaGoodsShelf>();
    shelf->no = no;
    for (int k = 0; k < s.goods.capacity; ++k) {
        const float z = (k - (s.goods.capacity - 1) * 0.5f) * 0.52f;
        GameObject* item = Group("Goods", {0, 0.74f, z}, t);
        BuildBottle(item->transform(), s.goods.colors[no]);
        shelf->goods.emplace_back(item);
    }
    shelf->signAnchor = Group("SignAnchor", {0, 2.2f, 0}, t)->transform();
    shelf->arrowAnchor = Group("ArrowAnchor", {0, 2.5f, 0}, t)->transform();
    const Vector2 zone = at.zone - at.at;
    Pad(("MetaGoodsShelf_" + std::to_string(no)).c_str(), zone, Shade(s.goods.colors[no], 1.1f), t);
    return shelf;
}

game::MetaGoodsStock* BuildStock(int no, const ShopLayout& s, Transform* parent) {
    const StockLayout& at = s.goods.stocks[no];
    GameObject* go = Group("MetaGoodsStock", OnFloor(at.at), parent);
    Transform* t = go->transform();
    Wall("Crate", {1.7f, 0.8f, 1.3f}, {0, 0.4f, 0}, kCrate, t);
    Block("Rim", {1.76f, 0.08f, 1.36f}, {0, 0.82f, 0}, Shade(kCrate, 1.15f), t);
    // Bottles peeking out of the open crate tell which goods it holds.
    for (int k = 0; k < 6; ++k) {
        GameObject* item = Group("Goods", {-0.5f + (k % 3) * 0.5f, 0.8f, -0.25f + (k / 3) * 0.5f}, t);
        BuildBottle(item->transform(), s.goods.colors[no]);
    }
    auto* stock = go->AddComponent<game::MetaGoodsStock>();
    stock->goodsNo = no;
    stock->arrowAnchor = Group("ArrowAnchor", {0, 2.3f, 0}, t)->transform();
    Pad(("MetaGoodsStock_" + std::to_string(no)).c_str(), at.zone - at.at, Shade(s.goods.colors[no], 1.1f), t);
    return stock;
}

void BuildTrashCan(const ShopLayout& s, game::MetaStageManager* stage, Transform* parent) {
    GameObject* go = Group("MetaTrashCan", OnFloor(s.goods.trash), parent);
    Transform* t = go->transform();
    GameObject* bin = Group("Bin", {0, 0, 0}, t);
    Shape("Can", UnitCylinder(), {0.9f, 1.0f, 0.9f}, {0, 0.5f, 0}, kTrash, bin->transform());
    Shape("Lid", UnitCylinder(), {1.0f, 0.1f, 1.0f}, {0, 1.05f, 0}, Shade(kTrash, 1.2f), bin->transform());
    Shape("Handle", UnitSphere(), {0.3f, 0.15f, 0.3f}, {0, 1.14f, 0}, Shade(kTrash, 0.8f), bin->transform());
    Group("Body", {0, 0.5f, 0}, t)->AddComponent<eng::BoxCollider>()->size = {0.9f, 1.0f, 0.9f};
    Pad("MetaTrashCan", s.goods.trashZone - s.goods.trash, Color::Bytes(200, 206, 214), t);
    stage->trashCan.emplace_back(go);
}

void BuildUpgradeArea(const ShopLayout& s, game::MetaStageManager* stage, Transform* parent) {
    GameObject* go = Group("MetaUpgradeArea", OnFloor(s.upgrade), parent);
    Transform* t = go->transform();
    Shape("Pad", UnitCylinder(), {1.9f, 0.08f, 1.9f}, {0, 0.04f, 0}, Color::Bytes(230, 220, 250), t);
    Shape("Ring", UnitCylinder(), {1.5f, 0.1f, 1.5f}, {0, 0.06f, 0}, kUpgrade, t);
    // An up arrow over the pad: a shaft and a head made of a turned block.
    GameObject* sign = Group("Arrow", {0, 1.0f, 0}, t);
    Block("Shaft", {0.22f, 0.6f, 0.22f}, {0, 0, 0}, kUpgrade, sign->transform());
    Block("Head", {0.5f, 0.5f, 0.22f}, {0, 0.35f, 0}, kUpgrade, sign->transform())->transform()->SetLocalEulerAngles({0, 0, 45});
    auto* area = go->AddComponent<game::MetaUpgradeArea>();
    area->arrowAnchor = Group("ArrowAnchor", {0, 2.5f, 0}, t)->transform();
    Zone("Zone", "MetaUpgrade", {1.6f, 2.0f, 1.6f}, {0, 1.0f, 0}, t);
    stage->upgradeArea = area;
}

}  // namespace

std::vector<game::MetaGoods*> BuildGoodsTemplates(const ShopLayout& s) {
    std::vector<game::MetaGoods*> out;
    for (int no = 0; no < game::MetaGoods::GOODS_KIND_NUM; ++no) {
        GameObject* go = GameObject::CreatePrefab("Goods_" + std::to_string(no));
        auto* goods = go->AddComponent<game::MetaGoods>();
        goods->goodsNo = no;
        BuildBottle(go->transform(), s.goods.colors[no]);
        OnShopLayer(go);
        out.push_back(goods);
    }
    return out;
}

void BuildShopGoods(Transform* stage, const ShopLayout& s) {
    GameObject* root = Group("GoodsShop", {0, 0, 0}, stage);
    Transform* t = root->transform();
    auto* manager = stage->gameObject()->GetComponent<game::MetaStageManager>();
    for (int no = 0; no < game::MetaGoods::GOODS_KIND_NUM; ++no) {
        manager->goodsShelfs.emplace_back(BuildShelf(no, s, t));
        manager->goodsStocks.emplace_back(BuildStock(no, s, t));
        // The pad where the shelf is bought, on the player's side of where it will stand.
        GameObject* spot = Group("MetaUpgradeGoodsShelf", OnFloor(s.goods.shelves[no].zone), t);
        auto* buy = spot->AddComponent<game::MetaUpgradeGoodsShelf>();
        buy->speechBubbleAnchor = Group("SpeechBubbleAnchor", {0, 1.6f, 0}, spot->transform())->transform();
        Pad(("MetaUpgradeGoodsShelf_" + std::to_string(no)).c_str(), {0, 0}, Color::Bytes(120, 220, 130), spot->transform(), 1.6f);
        // The shelf's outline on the floor shows where it will stand.
        Block("Outline", {1.0f, 0.03f, 2.5f}, OnFloor(s.goods.shelves[no].at - s.goods.shelves[no].zone, 0.02f), Color::Bytes(150, 150, 150),
              spot->transform());
        manager->upgradeGoodsShelfs.emplace_back(buy);
    }
    manager->goodsRegister = BuildRegister(game::MetaRegister::GOODS, s.goods.registerAt, s.goods.registerZone, kCounter, t);
    BuildTrashCan(s, manager, t);
    BuildUpgradeArea(s, manager, t);
}

}  // namespace content::carwash
