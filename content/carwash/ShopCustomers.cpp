// The car-wash register and the customers: the counter with its cash machine
// and the zone where the player takes the payments, the line in front of it,
// the door customers come in by, the spots and benches where they wait, where
// they get into their cars, and the customer template with its four heads.
#include <string>

#include "content/carwash/CarWashContent.h"
#include "content/carwash/ShopDataFile.h"
#include "content/carwash/ShopFigures.h"
#include "content/carwash/ShopShapes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/carwash/MetaCustomer.h"
#include "game/carwash/MetaCustomerAnimation.h"
#include "game/carwash/MetaCustomerManager.h"
#include "game/carwash/MetaGoods.h"
#include "game/carwash/MetaRegister.h"
#include "game/carwash/MetaStageManager.h"

namespace content::carwash {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;
using eng::Vector3;

namespace {

const Color kCounter = Color::Bytes(245, 150, 70);
const Color kCounterTop = Color::Bytes(250, 236, 210);
const Color kMachine = Color::Bytes(70, 84, 120);
const Color kScreen = Color::Bytes(120, 230, 170);
const Color kBench = Color::Bytes(176, 112, 70);
const Color kDoor = Color::Bytes(96, 150, 230);
const Color kHut = Color::Bytes(240, 232, 220);
const Color kBill = Color::Bytes(110, 210, 110);

// The customer's components sit on the outer object and what is seen of it on a body group
// beneath. The model, its heads and the carrying anchors go under that body, while the speech
// bubble's anchor stays outside it.
game::MetaCustomer* BuildCustomerTemplate(const ShopLayout& s, const std::vector<game::MetaGoods*>& goods) {
    GameObject* go = GameObject::CreatePrefab("Customer");
    auto* customer = go->AddComponent<game::MetaCustomer>();
    auto* anim = go->AddComponent<game::MetaCustomerAnimation>();
    GameObject* body = Group("Body", {0, 0, 0}, go->transform());
    const FigureLook look{Color::Bytes(250, 120, 150), Color::Bytes(70, 80, 120), Color::Bytes(240, 196, 160),
                          Color::Bytes(70, 50, 40)};
    GameObject* model = BuildFigure(body->transform(), look);
    const Color tops[4] = {Color::Bytes(250, 200, 60), Color::Bytes(90, 200, 250), Color::Bytes(160, 110, 230),
                           Color::Bytes(120, 210, 120)};
    // The shirt takes the colour after the head's own, and the % 4 wraps the last one round, so
    // head 3 wears colour 0. The array, the loop's bound and that 4 must change together.
    for (int k = 0; k < 4; ++k) {
        FigureLook head = look;
        head.body = tops[k];
        head.hair = k % 2 ? Color::Bytes(230, 180, 90) : Color::Bytes(60, 44, 36);
        GameObject* piece = BuildHeadPiece(model->transform(), k, head);
        // Each head comes with its own shirt, so the customers do not look alike.
        Shape("Shirt", UnitSphere(), {0.76f, 0.9f, 0.64f}, {0, 0.95f, 0}, Shade(tops[(k + 1) % 4], 0.95f), piece->transform());
        customer->headObjects.emplace_back(piece);
    }
    // Must follow the loop above, so that the heads and shirts are in the list too. A mesh added
    // under the body after this line would be missing from it.
    for (eng::MeshRenderer* r : body->GetComponentsInChildren<eng::MeshRenderer>(true)) customer->bodyRenderers.emplace_back(r);
    anim->customer = customer;
    anim->animator = AddFigureAnimator(model, true, game::MetaCustomerAnimation::END_ACTION_EVENT);
    // This is the inner body and not the outer object, so switching it off leaves the customer's
    // components and the bubble anchor on.
    customer->rootObj = body;
    customer->customerAnimation = anim;
    customer->speechBubbleAnchor = Group("SpeechBubbleAnchor", {0, 2.3f, 0}, go->transform())->transform();
    // The anchors climb by kGoodsStackStep from 0.78, so the second is at 1.16 and the third at
    // 1.54. They hang from the model and so move with it.
    for (int k = 0; k < game::MetaCustomer::MAX_CARRY_GOODS_NUM; ++k)
        customer->carryGoodsAnchors.emplace_back(
            Group("CarryGoodsAnchor", {0, 0.78f + k * kGoodsStackStep, 0.44f}, model->transform())->transform());
    for (game::MetaGoods* g : goods) customer->baseGoods.emplace_back(g);
    // In the layout's pairs x is the shortest time and y the longest.
    customer->minWaitingTime = s.waiting.x;
    customer->maxWaitingTime = s.waiting.y;
    customer->minSitWaitingTime = s.sitWaiting.x;
    customer->maxSitWaitingTime = s.sitWaiting.y;
    customer->leaveTime = s.leaveTime;
    OnShopLayer(go);
    return customer;
}

}  // namespace

// Serves both the car wash and the goods shop: the type picks the names and the machine's end of
// the counter. The parts are placed relative to the register's own group, so the whole counter
// moves with its place on the plan.
game::MetaRegister* BuildRegister(game::MetaRegister::Type type, Vector2 at, Vector2 zoneAt, const Color& counter,
                                  Transform* parent) {
    const bool goods = type == game::MetaRegister::GOODS;
    GameObject* go = Group(goods ? "MetaGoodsRegister" : "MetaCarWashRegister", OnFloor(at), parent);
    Transform* t = go->transform();
    // The cash machine stands at the end of the counter nearer its line.
    const float machineX = goods ? 0.5f : -0.5f;
    Wall("Counter", {2.6f, 1.1f, 0.9f}, {0, 0.55f, 0}, counter, t);
    Block("CounterTop", {2.8f, 0.12f, 1.1f}, {0, 1.16f, 0}, kCounterTop, t);
    Block("CashMachine", {0.7f, 0.45f, 0.55f}, {machineX, 1.45f, 0}, kMachine, t);
    // The machine's face is at z = -0.275, and the screen reaches to -0.315, so it stands 0.04 out
    // of the casing.
    Block("Screen", {0.5f, 0.25f, 0.05f}, {machineX, 1.55f, -0.29f}, kScreen, t);
    auto* reg = go->AddComponent<game::MetaRegister>();
    reg->type = type;
    reg->signAnchor = Group("SignAnchor", {0, 2.5f, 0}, t)->transform();
    reg->arrowAnchor = Group("ArrowAnchor", {0, 2.8f, 0}, t)->transform();
    // The machine's top is at 1.675, so the bills start just above it, at whichever end it stands.
    GameObject* bills = Group("BilEffect", {machineX, 1.8f, 0}, t);
    auto* ps = bills->AddComponent<eng::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.3f;
    ps->rateOverTime = 0;
    // With a rate of 0 the bills come as one burst of 14 for each play.
    ps->bursts = {{0, 14}};
    ps->shape = eng::ParticleShape::Cone;
    ps->shapeAngle = 35;
    ps->shapeRadius = 0.2f;
    ps->transform()->SetLocalEulerAngles({-90, 0, 0});
    ps->startSpeed = {2.5f, 4.5f};
    ps->startLifetime = {0.6f, 1.0f};
    ps->startSize = {0.25f, 0.4f};
    ps->startRotation = {0, 360};
    ps->angularVelocity = {-200, 200};
    ps->gravityModifier = 0.6f;
    ps->simulationSpace = eng::ParticleSimulationSpace::World;
    ps->startColor = eng::ColorRange(kBill, Color::Bytes(170, 240, 150));
    ps->fadeOut = true;
    reg->bilEffect = ps;
    // The player works the register from the side away from its line.
    const Vector2 zone = zoneAt - at;
    // The centre is at half the zone's height of 2, so it stands on the floor.
    Zone("Zone", goods ? "MetaGoodsRegister" : "MetaCarWashRegister", {1.8f, 2.0f, 1.4f}, {zone.x, 1.0f, zone.y}, t);
    Shape("ZoneMark", UnitCylinder(), {1.4f, 0.04f, 1.4f}, {zone.x, 0.05f, zone.y}, Color::Bytes(255, 210, 80), t);
    return reg;
}

// The group is at the stage's origin without a turn, so places from the layout can be used in it
// as they are. Each list of anchors keeps the order of the layout's list it is made from.
game::MetaCustomerManager* BuildShopCustomers(Transform* stage, const ShopLayout& s, const std::vector<game::MetaGoods*>& goods) {
    GameObject* go = Group("MetaCustomers", {0, 0, 0}, stage);
    Transform* t = go->transform();
    // The stage has to carry this component before the customers are built, as the register is
    // stored in it straight away.
    auto* stageManager = stage->gameObject()->GetComponent<game::MetaStageManager>();
    stageManager->carWashRegister = BuildRegister(game::MetaRegister::CAR_WASH, s.registerAt, s.registerZone, kCounter, t);

    auto* manager = go->AddComponent<game::MetaCustomerManager>();
    manager->customerTemplate = BuildCustomerTemplate(s, goods);
    manager->takeGoodsPercent = s.goods.takePercent;
    manager->customersAnchor = Group("CustomersAnchor", {0, 0, 0}, t)->transform();
    // A little hut in the lot's corner with the door the customers use.
    GameObject* hut = Group("Hut", OnFloor(s.door), t);
    // The walls are shifted to x = -0.6, so their right face is at 0.3 and the door at 0.32 shows
    // through it. Moving one means moving the other.
    Block("Walls", {1.8f, 2.4f, 1.4f}, {-0.6f, 1.2f, 0}, kHut, hut->transform());
    Block("Roof", {2.1f, 0.3f, 1.7f}, {-0.6f, 2.5f, 0}, kDoor, hut->transform());
    Block("Door", {0.06f, 1.7f, 0.8f}, {0.32f, 0.85f, 0}, kDoor, hut->transform());
    // Half a unit clear of the wall's face, on the door's side, so customers do not appear inside
    // the hut.
    manager->createPosAnchor = Group("CreatePos", OnFloor(s.door + Vector2(0.8f, 0)), t)->transform();

    GameObject* spots = Group("WaitingPos", {0, 0, 0}, t);
    // Every spot gets its anchor before the seats are handled, because a seat names its spot by
    // the index in this list.
    for (size_t i = 0; i < s.spots.size(); ++i) {
        GameObject* spot = Group("WaitingPos", OnFloor(s.spots[i]), spots->transform());
        manager->waitingPosAnchors.emplace_back(spot->transform());
    }
    // A seat is a waiting spot with a facing and a bench, not a place of its own. Its spot number
    // must be within the layout's spots, since it is used directly as an index.
    for (const SeatLayout& seat : s.seats) {
        Transform* spot = manager->waitingPosAnchors[seat.spot].Get();
        // The turn must come before the bench is placed, as the bench's offset is taken in the
        // spot's own axes: with a face of 180 the -0.15 becomes +0.15. The result goes through
        // world space and back into the spots' group, which cancels the stage's heading.
        spot->SetLocalEulerAngles({0, seat.face, 0});
        manager->sitWaitingNo.push_back(seat.spot);
        // The bench behind the seat, its back to where the sitter faces.
        Block("Bench", {1.0f, 0.42f, 0.8f}, spots->transform()->InverseTransformPoint(spot->TransformPoint({0, 0.21f, -0.15f})),
              kBench, spots->transform())
            ->transform()
            ->SetLocalEulerAngles({0, seat.face, 0});
    }
    GameObject* line = Group("CarWashRegisterLine", {0, 0, 0}, t);
    for (Vector2 p : s.queue) manager->carWashRegisterAnchors.emplace_back(Group("LinePos", OnFloor(p), line->transform())->transform());
    GameObject* goodsLine = Group("GoodsRegisterLine", {0, 0, 0}, t);
    for (Vector2 p : s.goods.queue)
        manager->goodsRegisterAnchors.emplace_back(Group("LinePos", OnFloor(p), goodsLine->transform())->transform());
    // Uses the place where the customer stands for each shelf, not the shelf's own.
    GameObject* shelves = Group("GoodsShelfPos", {0, 0, 0}, t);
    for (const ShelfLayout& shelf : s.goods.shelves)
        manager->goodsShelfPosAnchors.emplace_back(Group("ShelfPos", OnFloor(shelf.customer), shelves->transform())->transform());
    GameObject* cars = Group("LeavePos", {0, 0, 0}, t);
    for (Vector2 p : s.leave) manager->leaveAnchors.emplace_back(Group("LeavePos", OnFloor(p), cars->transform())->transform());
    return manager;
}

}  // namespace content::carwash
