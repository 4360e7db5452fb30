// The shop's staff: a button presser on each washer's button pad and a cashier
// at the car-wash register's spot, in the shop's green uniform and cap, each
// with its own action bar (built with the interface), and the puff of smoke
// that shows a new hire. Who works follows the employment level.
#include "content/carwash/CarWashContent.h"
#include "content/carwash/ShopDataFile.h"
#include "content/carwash/ShopFigures.h"
#include "content/carwash/ShopShapes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/carwash/MetaEmployee.h"
#include "game/carwash/MetaEmployeeAnimation.h"
#include "game/carwash/MetaEmployeeManager.h"
#include "game/carwash/MetaStageManager.h"

namespace content::carwash {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;

namespace {

const FigureLook kUniform{Color::Bytes(46, 170, 96), Color::Bytes(40, 64, 70), Color::Bytes(246, 200, 160),
                          Color::Bytes(60, 40, 30)};
const FigureLook kCap{Color::Bytes(255, 196, 40), kUniform.legs, kUniform.skin, kUniform.hair};

// One employee standing at `at` on the plan, facing `face` degrees (0 up the plan).
game::MetaEmployee* BuildEmployee(const char* name, Vector2 at, float face, eng::Camera* camera, Transform* parent) {
    GameObject* go = Group(name, OnFloor(at), parent);
    go->transform()->SetLocalEulerAngles({0, face, 0});
    // A body that stands: it stops the player but never moves, and feels the zone it works in.
    auto* body = go->AddComponent<eng::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* capsule = go->AddComponent<eng::CapsuleCollider>();
    capsule->radius = 0.42f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
    GameObject* model = BuildFigure(go->transform(), kUniform);
    BuildHeadPiece(model->transform(), 1, kCap);
    eng::Animator* animator = AddFigureAnimator(model, false, game::MetaEmployeeAnimation::END_ACTION_EVENT);

    auto* employee = go->AddComponent<game::MetaEmployee>();
    auto* anim = go->AddComponent<game::MetaEmployeeAnimation>();
    anim->chara = employee;
    anim->animator = animator;
    employee->rigidbody = body;
    employee->charaAnimation = anim;
    employee->camera = camera;
    employee->actionBarAnchor = Group("ActionBarAnchor", {0, 2.5f, 0}, go->transform())->transform();
    go->SetActive(false);
    return employee;
}

eng::ParticleSystem* HireSmoke(Transform* parent) {
    eng::ParticleSystem* smoke = Effect("HireSmoke", {0, 0, 0}, parent);
    smoke->looping = false;
    smoke->duration = 0.3f;
    smoke->rateOverTime = 0;
    smoke->bursts = {{0, 36}};
    smoke->shape = eng::ParticleShape::Sphere;
    smoke->shapeRadius = 0.7f;
    smoke->startSpeed = {0.6f, 1.6f};
    smoke->startLifetime = {0.5f, 0.9f};
    smoke->startSize = {0.5f, 0.9f};
    smoke->endSizeScale = 1.6f;
    smoke->startColor = eng::ColorRange(Color::White(), Color::Bytes(226, 230, 238));
    return smoke;
}

}  // namespace

game::MetaEmployeeManager* BuildShopStaff(Transform* stage, const ShopLayout& s) {
    auto* stageManager = stage->gameObject()->GetComponent<game::MetaStageManager>();
    eng::Camera* camera = stageManager ? stageManager->camera.Get() : nullptr;
    GameObject* root = Group("Staff", {0, 0, 0}, stage);
    auto* manager = root->AddComponent<game::MetaEmployeeManager>();
    // Each presser stands on its pad facing the button's post, on the lane's side.
    for (int k = 0; k < 3; ++k)
        manager->carWashButtonPressors.emplace_back(BuildEmployee("ButtonPresser", s.buttons[k] + Vector2(-0.1f, 0), 90, camera, root->transform()));
    // The cashier works from the till's spot, facing the counter.
    manager->cashier = BuildEmployee("Cashier", s.registerZone + Vector2(0.45f, 0.1f), 0, camera, root->transform());
    manager->smokeEffect = HireSmoke(root->transform());
    return manager;
}

}  // namespace content::carwash
