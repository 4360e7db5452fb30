// The player's character: a body on the floor that the joystick walks, its
// model and animator, and the point over its head where the action bar shows.
#include "content/carwash/CarWashContent.h"
#include "content/carwash/ShopDataFile.h"
#include "content/carwash/ShopFigures.h"
#include "content/carwash/ShopShapes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/carwash/MetaCharacter.h"
#include "game/carwash/MetaCharacterAnimation.h"
#include "game/carwash/MetaGoods.h"

namespace content::carwash {

game::MetaCharacter* BuildShopCharacter(eng::Transform* stage, const ShopLayout& s, const std::vector<game::MetaGoods*>& goods) {
    eng::GameObject* start = Group("CharacterStart", OnFloor(s.characterStart), stage);
    eng::GameObject* go = eng::GameObject::Create("MetaCharacter", start->transform());
    auto* body = go->AddComponent<eng::Rigidbody>();
    body->useGravity = false;
    body->mass = 60;
    body->constraints = eng::RigidbodyConstraints::FreezePositionY | eng::RigidbodyConstraints::FreezeRotation;
    auto* capsule = go->AddComponent<eng::CapsuleCollider>();
    capsule->radius = 0.42f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};

    const FigureLook look{eng::Color::Bytes(40, 120, 230), eng::Color::Bytes(44, 52, 86), eng::Color::Bytes(255, 214, 180),
                          eng::Color::Bytes(90, 60, 40)};
    eng::GameObject* model = BuildFigure(go->transform(), look);
    BuildHeadPiece(model->transform(), 1, {eng::Color::Bytes(236, 64, 64), look.legs, look.skin, look.hair});
    eng::Animator* animator = AddFigureAnimator(model, false, game::MetaCharacterAnimation::END_ACTION_EVENT);

    auto* chara = go->AddComponent<game::MetaCharacter>();
    auto* anim = go->AddComponent<game::MetaCharacterAnimation>();
    anim->chara = chara;
    anim->animator = animator;
    chara->rigidbody = body;
    chara->charaAnimation = anim;
    chara->moveSpeed = s.moveSpeed;
    chara->actionBarAnchor = Group("ActionBarAnchor", {0, 2.5f, 0}, go->transform())->transform();
    // The arms hold a stack in front of the chest.
    for (int k = 0; k < game::MetaCharacter::MAX_CARRY_GOODS_NUM; ++k)
        chara->carryGoodsAnchors.emplace_back(
            Group("CarryGoodsAnchor", {0, 0.78f + k * kGoodsStackStep, 0.46f}, model->transform())->transform());
    for (game::MetaGoods* g : goods) chara->baseGoods.emplace_back(g);
    // The tour's arrow lies flat on the floor beside the feet; its tip (child 0)
    // points along its +z and bobs out and back.
    eng::GameObject* arrow = Group("TutorialArrow", {0, 0.12f, 0}, go->transform());
    eng::GameObject* tip = Group("Tip", {0, 0, 1}, arrow->transform());
    const eng::Color orange = eng::Color::Bytes(255, 140, 30);
    Block("Shaft", {0.22f, 0.05f, 0.5f}, {0, 0, 0}, orange, tip->transform());
    Block("Head", {0.42f, 0.05f, 0.42f}, {0, 0, 0.3f}, orange, tip->transform())->transform()->SetLocalEulerAngles({0, 45, 0});
    arrow->SetActive(false);
    chara->tutorialArrow = arrow->transform();
    return chara;
}

}  // namespace content::carwash
