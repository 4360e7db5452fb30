// The shop's stage: its own orthographic camera, which follows the player's
// character every physics step (and stays still while the upgrade dialog is
// open), the fixed stations the other parts of the shop find through it, and
// the goods shelves, which open as they are bought.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/core/SingletonCustom.h"

namespace game {

class MetaCarWashButton;
class MetaGoodsShelf;
class MetaGoodsStock;
class MetaRegister;
class MetaUpgradeArea;
class MetaUpgradeGoodsShelf;

class MetaStageManager : public SingletonCustom<MetaStageManager> {
public:
    eng::Ref<eng::Camera> camera;
    // The camera's place relative to the character.
    eng::Vector3 cameraOffset{0, 0, 0};
    // Share of the remaining distance the camera closes each physics step.
    float cameraSpeed = 0.5f;
    // The buttons of washers 0, 1 and 2.
    std::vector<eng::Ref<MetaCarWashButton>> washerButtons;
    eng::Ref<MetaRegister> carWashRegister;
    eng::Ref<MetaRegister> goodsRegister;
    // Shelves 0 to 3, the purchase spot of each, and the stock of each goods number.
    std::vector<eng::Ref<MetaGoodsShelf>> goodsShelfs;
    std::vector<eng::Ref<MetaUpgradeGoodsShelf>> upgradeGoodsShelfs;
    std::vector<eng::Ref<MetaGoodsStock>> goodsStocks;
    std::vector<eng::Ref<eng::GameObject>> trashCan;
    eng::Ref<MetaUpgradeArea> upgradeArea;

    // Moves the camera `_speed` (0 to 1) of the way toward the character's
    // position plus the offset; 1 snaps it there. Left alone while the upgrade
    // dialog is open.
    void MoveCamera(float _speed);
    // Opens the shelves and stocks bought and offers the next shelf on its
    // purchase spot, with its price.
    void UpdateGoodsShelfsAndGoodsStocks();
    // Buys the next shelf: its price in meta points and the shelf count are
    // saved together, then the shelf opens. The caller checks the balance.
    void UpgradeGooodsShelf();

    MetaCarWashButton* WasherButton(int _no) const;
    MetaGoodsShelf* GoodsShelf(int _no) const;
    MetaGoodsStock* GoodsStock(int _no) const;
    MetaUpgradeGoodsShelf* UpgradeGoodsShelf(int _no) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
};

}  // namespace game
