// The car wash's lanes: the entry row and its branch, the three lanes with
// their foam, polish and water washers (machines, belts, upgrade parts), the
// cash points and the exit, the route's named triggers the cars follow, the
// washers' buttons beside the first lane, and the lanes' effects.
#include <cmath>
#include <string>
#include <vector>

#include "content/carwash/CarWashContent.h"
#include "content/carwash/ShopDataFile.h"
#include "content/carwash/ShopShapes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/carwash/CarSpeedEffect.h"
#include "game/carwash/CarWashCar.h"
#include "game/carwash/CarWashManager.h"
#include "game/carwash/CarWasher.h"
#include "game/carwash/CarWasherMachine.h"
#include "game/carwash/MetaCarWashButton.h"
#include "game/carwash/MetaStageManager.h"
#include "game/stage/Conveyor.h"

namespace content::carwash {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;
using eng::Vector3;

namespace {

const Color kRoad = Color::Bytes(58, 64, 82);
const Color kStripe = Color::Bytes(200, 202, 210);
// Indexed by washer: foam, polish, water. The buttons' rings use the same index, which is how a
// button shows the colour of the washer it belongs to.
const Color kHousing[3] = {Color::Bytes(90, 170, 255), Color::Bytes(255, 120, 170), Color::Bytes(70, 210, 200)};
const Color kRoof = Color::Bytes(206, 210, 222);
const Color kBrush[2] = {Color::Bytes(70, 120, 255), Color::Bytes(255, 210, 60)};
const Color kPad = Color::Bytes(214, 216, 224);
const Color kButton = Color::Bytes(255, 86, 86);
const Color kBooth = Color::Bytes(60, 70, 100);

constexpr float kTriggerHeight = 2.0f;
// A car that starts its turn into a lane ends it this far along the row
// (the turn closes a share of its angle each frame; tuned for every speed).
constexpr float kTurnDrift = 1.41f;

// The y of the given size is ignored, which is why callers pass 0: each trigger is 2 high and
// centred at 1, so it stands on the floor. They all share one tag, so the name is what tells them
// apart.
GameObject* Trigger(const std::string& name, Vector3 size, Vector2 at, Transform* parent) {
    return Zone(name.c_str(), "Untagged", {size.x, kTriggerHeight, size.z}, OnFloor(at, kTriggerHeight * 0.5f), parent);
}

// Built on the first call and shared by every belt afterwards, so a change to the returned texture
// shows on all of them.
std::shared_ptr<eng::Texture2D> BeltTexture() {
    static std::shared_ptr<eng::Texture2D> t = [] {
        const int w = 16;
        std::vector<uint8_t> px(4 * w);
        for (int x = 0; x < w; ++x) {
            // Four light columns followed by twelve dark ones, giving one bright slat per repeat.
            // The blue channel adds 24, so its largest value is 150 + 24 = 174 and the narrowing
            // cast cannot wrap.
            const uint8_t v = x < 4 ? 150 : 88;
            px[x * 4 + 0] = v;
            px[x * 4 + 1] = static_cast<uint8_t>(v + 8);
            px[x * 4 + 2] = static_cast<uint8_t>(v + 24);
            px[x * 4 + 3] = 255;
        }
        auto tex = eng::Texture2D::FromPixels(w, 1, px.data());
        // The belts scale their texture coordinates past 1, so the image has to repeat; clamped,
        // the last dark column would be stretched over the rest of the belt.
        tex->wrapMode = eng::TextureWrapMode::Repeat;
        return tex;
    }();
    return t;
}

// A belt along the lane under a washer; the washer runs it with its machines.
game::Conveyor* Belt(Vector2 at, float length, float width, Transform* parent) {
    GameObject* go = Group("Conveyor", OnFloor(at, 0.02f), parent);
    // The box is built with its length along x and then turned a quarter, so the length, and with
    // it the texture's slats, runs along the lane.
    go->transform()->SetLocalEulerAngles({0, -90, 0});
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->mesh = eng::Mesh::Box({length, 0.04f, width});
    // Each belt has its own material even though the texture is shared, because the texture scale
    // depends on the belt's length and one belt's material can then change without affecting
    // another.
    r->sharedMaterial = eng::Material::Create(eng::Material::Shader::Lit, Color::White());
    r->sharedMaterial->mainTexture = BeltTexture();
    // Ties the slats to length so they look equally wide on any belt: a belt 6 long repeats the
    // image 7.2 times, one slat about every 0.83 units.
    r->sharedMaterial->mainTextureScale = {length * 1.2f, 1};
    auto* belt = go->AddComponent<game::Conveyor>();
    belt->renderer = r;
    return belt;
}

// One washer's machine in one lane: its housing, the working parts of its
// kind, its effects and five upgrade parts along the roof.
game::CarWasherMachine* Machine(int kind, int lane, const ShopLayout& s, Transform* parent) {
    const WasherSpan span = s.washers[kind];
    const float x = s.lanes[lane], mid = (span.from + span.to) * 0.5f, len = span.to - span.from;
    // Distance from the lane's middle to the inner face of a wall: half the car plus 0.45 of
    // clearance. For a car 2 wide this is 1.45; the walls are 0.3 thick and centred 0.15 further
    // out, at 1.6, so their inner faces fall exactly there.
    const float inner = s.carWidth * 0.5f + 0.45f;
    GameObject* go = Group("Machine", OnFloor({x, mid}), parent);
    Transform* t = go->transform();
    for (float side : {-1.0f, 1.0f}) {
        Block("Wall", {0.3f, 2.4f, len}, {side * (inner + 0.15f), 1.2f, 0}, kHousing[kind], t);
        Block("Pillar", {0.42f, 2.6f, 0.42f}, {side * (inner + 0.15f), 1.3f, -len * 0.5f}, kRoof, t);
        Block("Pillar", {0.42f, 2.6f, 0.42f}, {side * (inner + 0.15f), 1.3f, len * 0.5f}, kRoof, t);
    }
    // Open on top between its two arches, so the car inside shows.
    for (float end : {-0.5f, 0.5f}) {
        // The pillars reach inner + 0.36 on either side, so an arch of inner * 2 + 0.9 overhangs
        // them by 0.09. The stripe is 0.02 wider and deeper than the arch, which lifts its faces
        // 0.01 clear and avoids flickering between coplanar surfaces.
        Block("Arch", {inner * 2 + 0.9f, 0.4f, 0.5f}, {0, 2.6f, end * len}, kRoof, t);
        Block("Stripe", {inner * 2 + 0.92f, 0.14f, 0.52f}, {0, 2.5f, end * len}, kHousing[kind], t);
    }
    for (float side : {-1.0f, 1.0f}) Block("Rail", {0.25f, 0.25f, len}, {side * (inner + 0.15f), 2.6f, 0}, kRoof, t);

    auto* m = go->AddComponent<game::CarWasherMachine>();
    // The washer index is cast straight to the machine's kind, so the enum's values must follow
    // the order of the layout's washers: foam, polish, water.
    m->state = static_cast<game::CarWasherMachine::Kind>(kind);
    m->rotateSpeed = 420;
    if (kind == game::CarWasherMachine::POLISH) {
        for (float side : {-1.0f, 1.0f}) {
            GameObject* brush = Group(side < 0 ? "BrushL" : "BrushR", {side * (inner - 0.25f), 1.1f, 0}, t);
            Shape("Bristles", UnitCylinder(), {0.5f, 1.9f, 0.5f}, {0, 0, 0}, kBrush[side < 0 ? 0 : 1], brush->transform());
            // Each fin passes through the brush's axis, so three of them at 0, 60 and 120 degrees
            // look like six blades. At 0.62 across they stick out of the 0.5 wide bristles, which
            // makes the turning of an otherwise round brush visible.
            for (int k = 0; k < 3; ++k) {
                GameObject* fin = Block("Fin", {0.62f, 1.7f, 0.12f}, {0, 0, 0}, Shade(kBrush[side < 0 ? 0 : 1], 0.8f), brush->transform());
                fin->transform()->SetLocalEulerAngles({0, k * 60.0f, 0});
            }
            (side < 0 ? m->rotateObj_L : m->rotateObj_R) = brush->transform();
        }
    } else {
        // The nozzles sit at -0.6, -0.2, 0.2 and 0.6 of the inner half-width, evenly spaced and
        // symmetrical about the lane's middle.
        for (int k = 0; k < 4; ++k)
            Shape("Nozzle", UnitSphere(), {0.26f, 0.26f, 0.26f}, {-inner * 0.6f + k * inner * 0.4f, 2.35f, 0}, kHousing[kind], t);
    }
    eng::ParticleSystem* spray = Effect(kind == game::CarWasherMachine::FOAM ? "FoamSpray" : "Spray", {0, 2.3f, 0}, t);
    spray->looping = true;
    spray->duration = 1;
    spray->rateOverTime = kind == game::CarWasherMachine::POLISH ? 14 : 40;
    spray->shape = eng::ParticleShape::Box;
    spray->shapeBoxSize = {inner * 1.6f, 0.1f, len * 0.6f};
    // Particles leave along the emitter's +y, so half a turn about x sends the spray down onto the
    // car. The box is 1.6 times inner wide and the walls are 2 times inner apart, so no particle
    // starts inside a wall.
    spray->transform()->SetLocalEulerAngles({180, 0, 0});
    spray->startSpeed = {1.5f, 3.0f};
    spray->startLifetime = {0.4f, 0.7f};
    spray->startSize = kind == game::CarWasherMachine::FOAM ? eng::FloatRange(0.3f, 0.5f) : eng::FloatRange(0.1f, 0.2f);
    spray->startColor = kind == game::CarWasherMachine::WATER
                            ? eng::ColorRange(Color::Bytes(120, 200, 255), Color::Bytes(200, 240, 255))
                            : eng::ColorRange(Color::White(), Color::Bytes(220, 236, 255));
    m->effectList.emplace_back(spray);
    // Upgrade parts run across the roof from -0.8 to 0.8 in steps of 0.4. They start hidden, and
    // their order in upgradeObj is left to right, so showing the first few fills the row from one
    // side.
    for (int q = 0; q < 5; ++q) {
        GameObject* part = Shape("UpgradePart", UnitSphere(), {0.3f, 0.3f, 0.3f}, {-0.8f + q * 0.4f, 2.92f, len * 0.3f},
                                 Color::Bytes(255, 220, 60), t);
        part->SetActive(false);
        m->upgradeObj.emplace_back(part);
    }
    eng::ParticleSystem* upgrade = Effect("UpgradeEffect", {0, 2.9f, 0}, t);
    upgrade->looping = false;
    upgrade->duration = 0.3f;
    upgrade->rateOverTime = 0;
    // With a rate of zero and no looping, this burst of 30 is all that one play emits.
    upgrade->bursts = {{0, 30}};
    upgrade->shape = eng::ParticleShape::Sphere;
    upgrade->shapeRadius = 0.6f;
    upgrade->startSpeed = {1.5f, 3.5f};
    upgrade->startLifetime = {0.5f, 0.9f};
    upgrade->startSize = {0.15f, 0.3f};
    upgrade->startColor = eng::ColorRange(Color::Bytes(255, 230, 90), Color::White());
    m->upgradeEffect = upgrade;
    return m;
}

// Lays one slab along the longer axis of the two points and extends it by half the width past both
// ends, so roads that meet at a corner leave no notch. From (0, 0) to (10, 0) at width 3 it is 13
// by 3, covering x from -1.5 to 11.5. Only straight runs along x or z are covered properly; a
// diagonal would still get an axis-aligned slab.
void Road(Transform* parent, Vector2 from, Vector2 to, float width) {
    const Vector2 mid = (from + to) * 0.5f, d = to - from;
    const bool alongX = std::fabs(d.x) > std::fabs(d.y);
    const Vector3 size = alongX ? Vector3(std::fabs(d.x) + width, 0.05f, width) : Vector3(width, 0.05f, std::fabs(d.y) + width);
    Block("Road", size, OnFloor(mid, 0.015f), kRoad, parent);
}

// One index links everything about a button: its number, its ring colour, its zone's tag and its
// place in the stage's list.
void BuildButtons(const ShopLayout& s, game::MetaStageManager* stage, Transform* parent) {
    for (int k = 0; k < 3; ++k) {
        GameObject* go = Group("MetaCarWashButton", OnFloor(s.buttons[k]), parent);
        Transform* t = go->transform();
        Shape("Pad", UnitCylinder(), {1.5f, 0.08f, 1.5f}, {0, 0.04f, 0}, kPad, t);
        Shape("Ring", UnitCylinder(), {1.2f, 0.1f, 1.2f}, {0, 0.06f, 0}, kHousing[k], t);
        // The push button on its post, at the kerb's side of the pad.
        Block("Post", {0.3f, 1.0f, 0.3f}, {0.75f, 0.5f, 0}, kBooth, t);
        Shape("Button", UnitCylinder(), {0.42f, 0.14f, 0.42f}, {0.75f, 1.05f, 0}, kButton, t);
        auto* button = go->AddComponent<game::MetaCarWashButton>();
        button->no = k;
        button->signAnchor = Group("SignAnchor", {0, 2.3f, 0}, t)->transform();
        button->arrowAnchor = Group("ArrowAnchor", {0, 2.6f, 0}, t)->transform();
        eng::ParticleSystem* push = Effect("PushEffect", {0, 0.2f, 0}, t);
        push->looping = false;
        push->duration = 0.2f;
        push->rateOverTime = 0;
        push->bursts = {{0, 22}};
        push->shape = eng::ParticleShape::Circle;
        push->shapeRadius = 0.6f;
        push->transform()->SetLocalEulerAngles({0, 0, 0});
        push->startSpeed = {2, 3.5f};
        push->startLifetime = {0.3f, 0.5f};
        push->startSize = {0.15f, 0.3f};
        push->startColor = eng::ColorRange(kHousing[k], Color::White());
        button->pushEffect = push;
        // The tag ends in the button's number, so whatever touches the zone can tell from the tag
        // alone which button it is on. These tags have to match the names used where the touch is
        // handled.
        Zone("Zone", ("MetaCarWashButton_" + std::to_string(k)).c_str(), {1.6f, 2.0f, 1.6f}, {0, 1.0f, 0}, t);
        // The edge pointers take these as their first three targets, so the order in which they
        // are appended decides which sign leads to which button.
        stage->washerButtons.emplace_back(button);
    }
}

// Lays out the triggers in driving order. The curve triggers carry the lane's number in their
// name, but Wait, Exit, the washer colliders and Cash repeat the same names in all three lanes, so
// those names tell the stage of the wash and not the lane.
void BuildRoute(const ShopLayout& s, Transform* route) {
    const float laneW = s.carWidth + 0.6f;
    const float rowW = s.carWidth + 1.0f;
    Trigger("Branch", {0.3f, 0, rowW}, {s.branchX, s.create.y}, route);
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k);
        const float lane = s.lanes[k];
        // Placed so that the turn ends on the lane's middle. With a lane at x = 10 and a car 4
        // long, the trigger is at 10 + 2 - 1.41 = 10.59. When the car's front gets there its
        // centre is at 8.59, and the drift of 1.41 brings it to 10.
        Trigger("CurveStartRane_" + n, {0.2f, 0, rowW}, {lane + s.carLength * 0.5f - kTurnDrift, s.create.y}, route);
        Trigger("CurveEndRane_" + n, {laneW, 0, 0.2f}, {lane, s.laneEnd}, route);
        const char* washers[3] = {"WasherCollider_Foam", "WasherCollider_Polish", "WasherCollider_Water"};
        for (int w = 0; w < 3; ++w) {
            // For a washer from 10 to 16, the wait trigger covers 9.75 to 9.95, the exit trigger
            // the full 10 to 16, and the washer's collider 12.5 to 13.5 in the middle. Leaving the
            // exit trigger therefore means the car has cleared the whole washer.
            const WasherSpan span = s.washers[w];
            // A car stops with its front just before the washer, never inside the one before.
            Trigger("Wait_" + std::to_string(w), {laneW, 0, 0.2f}, {lane, span.from - 0.15f}, route);
            Trigger("Exit_" + std::to_string(w), {laneW, 0, span.to - span.from}, {lane, (span.from + span.to) * 0.5f}, route);
            Trigger(washers[w], {laneW, 0, 1.0f}, {lane, (span.from + span.to) * 0.5f}, route);
        }
        // The trigger is 0.2 deep and shifted by 0.1, so its near face lies exactly on the cash
        // position.
        Trigger("Cash", {laneW, 0, 0.2f}, {lane, s.cash + 0.1f}, route);
    }
    // A single trigger spans all lanes and reaches one laneW past the middle of each outer one.
    // With lanes at 0, 5 and 10 and laneW 3 it is 16 wide around 5, from -3 to 13. The width
    // relies on lanes being listed in ascending x.
    Trigger("Delete", {s.lanes[2] - s.lanes[0] + laneW * 2, 0, 0.4f}, {(s.lanes[0] + s.lanes[2]) * 0.5f, s.exit}, route);
}

// There is one smoke effect for the whole wash, resting on the middle lane halfway between the
// start of the foam washer and the end of the water washer.
eng::ParticleSystem* LaneSmoke(const ShopLayout& s, Transform* parent) {
    const float mid = (s.washers[0].from + s.washers[2].to) * 0.5f;
    eng::ParticleSystem* smoke = Effect("LaneSmoke", OnFloor({s.lanes[1], mid}, 0.5f), parent);
    // Local space keeps the puff attached to its emitter, so smoke already released travels along
    // if the emitter is moved.
    smoke->simulationSpace = eng::ParticleSimulationSpace::Local;
    smoke->looping = false;
    smoke->duration = 0.3f;
    smoke->rateOverTime = 0;
    smoke->bursts = {{0, 40}};
    smoke->shape = eng::ParticleShape::Sphere;
    smoke->shapeRadius = 0.6f;
    smoke->startSpeed = {0.3f, 1.0f};
    smoke->startLifetime = {0.6f, 1.1f};
    smoke->startSize = {0.3f, 0.6f};
    smoke->endSizeScale = 1.8f;
    smoke->startColor = eng::ColorRange(Color::White(), Color::Bytes(230, 232, 240));
    return smoke;
}

game::CarSpeedEffect* SpeedLines(const ShopLayout& s, Transform* parent) {
    GameObject* go = Group("SpeedEffect", {0, 0, 0}, parent);
    auto* effect = go->AddComponent<game::CarSpeedEffect>();
    // Pointers to the component's three separate lane lists let one loop fill them by lane index.
    // Each lane gets three emitters: 2 before the first washer, in the middle of the second, and 2
    // before the cash point.
    std::vector<eng::Ref<eng::ParticleSystem>>* lists[3] = {&effect->lane_0, &effect->lane_1, &effect->lane_2};
    for (int k = 0; k < 3; ++k)
        for (float z : {s.washers[0].from - 2, (s.washers[1].from + s.washers[1].to) * 0.5f, s.cash - 2}) {
            eng::ParticleSystem* lines = Effect("SpeedLines", OnFloor({s.lanes[k], z}, 0.3f), go->transform());
            lines->looping = true;
            lines->duration = 1;
            lines->rateOverTime = 18;
            lines->shape = eng::ParticleShape::Box;
            lines->shapeBoxSize = {s.carWidth, 0.6f, 1};
            // A quarter turn about x points the emitter's +y along -z. Cars drive a lane towards
            // +z, so the lines stream backwards past them. The turn also stands the box up: its 1
            // unit depth becomes height and its 0.6 runs along the lane.
            lines->transform()->SetLocalEulerAngles({-90, 0, 0});
            lines->startSpeed = {6, 9};
            lines->startLifetime = {0.25f, 0.4f};
            lines->startSize = {0.1f, 0.18f};
            lines->startColor = eng::ColorRange(Color::White(), Color::Bytes(200, 230, 255));
            lists[k]->emplace_back(lines);
        }
    return effect;
}

}  // namespace

void BuildShopLanes(Transform* stage, const ShopLayout& s) {
    GameObject* wash = Group("CarWash", {0, 0, 0}, stage);
    Transform* w = wash->transform();
    // The stage object must already carry its manager, because BuildButtons appends the buttons to
    // it.
    auto* stageManager = stage->gameObject()->GetComponent<game::MetaStageManager>();

    const float laneW = s.carWidth + 0.9f;
    Road(w, {s.create.x - 4, s.create.y}, {s.lanes[2], s.create.y}, s.carWidth + 1.2f);

    // The cars' frame: along the row its +z is the plan's +x; every lane's
    // anchor shares it, and the manager stands at the creation point in it.
    GameObject* lanesFrame = Group("CarLanes", OnFloor(s.create), w);
    lanesFrame->transform()->SetLocalEulerAngles({0, 90, 0});
    GameObject* managerGo = Group("CarWashManager", {0, 0, 0}, lanesFrame->transform());
    auto* manager = managerGo->AddComponent<game::CarWashManager>();
    manager->DISTANCE = s.carGap;
    for (int k = 0; k < 3; ++k)
        manager->carCreateAnchor.emplace_back(Group("CarCreateAnchor", {0, 0, 0}, lanesFrame->transform())->transform());
    for (game::CarWashCar* car : BuildCarTemplates(s)) manager->carTemplates.emplace_back(car);

    GameObject* markers = Group("CurveEnds", {0, 0, 0}, w);
    // These markers sit on the same points as the CurveEndRane triggers of the route and are
    // listed by lane, so a lane's number finds its marker.
    for (int k = 0; k < 3; ++k)
        manager->curveEndRaneList.emplace_back(Group("CurveEndRane", OnFloor({s.lanes[k], s.laneEnd}), markers->transform())->transform());

    const char* names[3] = {"FoamWasher", "PolishWasher", "WaterWasher"};
    std::vector<game::CarWasher*> washers;
    for (int k = 0; k < 3; ++k) {
        auto* washer = Group(names[k], {0, 0, 0}, w)->AddComponent<game::CarWasher>();
        washer->washerIndex = k;
        // Each washer owns three consecutive car states, so the washers' first states are
        // WASHER_0, WASHER_0 + 3 and WASHER_0 + 6. Inserting a state into that run of the enum
        // would shift the later washers.
        washer->state = static_cast<game::CarWashCar::State>(game::CarWashCar::WASHER_0 + 3 * k);
        manager->carWasher.emplace_back(washer);
        washers.push_back(washer);
    }
    for (int lane = 0; lane < 3; ++lane) {
        // The lane's origin is halfway between the turn's end and the exit, so plan positions must
        // have that midpoint subtracted before they are used on its children. With laneEnd 10 and
        // exit 50 the origin is at 30, the road is 42 long and covers 9 to 51, and a cash point at
        // 44 puts its line at 14.2.
        GameObject* laneGo = Group("Lane", OnFloor({s.lanes[lane], (s.laneEnd + s.exit) * 0.5f}), w);
        Transform* l = laneGo->transform();
        const float length = s.exit - s.laneEnd + 2;
        Block("Road", {laneW, 0.05f, length}, {0, 0.02f, 0}, kRoad, l);
        // Dashes 1 long start every 2.2, leaving gaps of 1.2, and begin 1 in from the road's end.
        // A road 42 long gets 19 of them, from -20 to 19.6.
        for (float z = -length * 0.5f + 1; z < length * 0.5f - 1; z += 2.2f)
            Block("Stripe", {0.12f, 0.06f, 1.0f}, {laneW * 0.5f - 0.1f, 0.025f, z}, kStripe, l);
        Block("CashLine", {laneW, 0.06f, 0.25f}, {0, 0.03f, s.cash - (s.laneEnd + s.exit) * 0.5f + 0.2f}, Color::Bytes(255, 200, 60), l);
        // The lane's turn from the row.
        Block("Turn", {laneW, 0.05f, s.laneEnd - s.create.y + 1}, {0, 0.02f, (s.create.y + s.laneEnd) * 0.5f - (s.laneEnd + s.exit) * 0.5f},
              kRoad, l);
        for (int k = 0; k < 3; ++k) {
            const WasherSpan span = s.washers[k];
            const float mid = (span.from + span.to) * 0.5f;
            // The machine is built under the wash in plan coordinates and then moved under the
            // lane with its world pose kept. Building it under the lane directly would add the
            // lane's offset a second time.
            game::CarWasherMachine* m = Machine(k, lane, s, w);
            m->transform()->SetParent(l, true);
            // Read only after the reparenting, so that it is the rest position in the lane's
            // frame; taken earlier, it would be relative to the wash.
            m->basePos = m->transform()->LocalPosition();
            // Lanes are the outer loop, so each washer's machines and belts are appended in lane
            // order and the index in either list is the lane's number.
            washers[k]->machineList.emplace_back(m);
            washers[k]->conveyorList.emplace_back(Belt({s.lanes[lane], mid}, span.to - span.from, s.carWidth * 0.6f, w));
            washers[k]->conveyorList.back()->transform()->SetParent(l, true);
        }
        manager->laneList.emplace_back(laneGo);
        // Closed lanes pop open when the number-of-cars level opens them.
        laneGo->SetActive(lane == 0);
    }
    // The route hangs on the wash and not on the lanes, so a closed lane's triggers exist from the
    // start and need no work when it opens.
    BuildRoute(s, Group("Route", {0, 0, 0}, w)->transform());
    BuildButtons(s, stageManager, w);
    // The smoke and speed effects are likewise kept outside the lanes, so switching a lane on or
    // off leaves their objects alone; the manager holds both.
    manager->laneSmokeEffect = LaneSmoke(s, w);
    manager->speedEffect = SpeedLines(s, w);
}

}  // namespace content::carwash
