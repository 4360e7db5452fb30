// The shop's ground: the lot with its walls and gates, the walkway the player
// works from, the shop camera and its follow, and the scenery around the lot.
#include "content/carwash/CarWashContent.h"
#include "content/carwash/ShopDataFile.h"
#include "content/carwash/ShopShapes.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UICamera.h"
#include "game/carwash/MetaCharacter.h"
#include "game/carwash/MetaGameScene.h"
#include "game/carwash/MetaStageManager.h"
#include "game/core/PinchinPinchOut.h"

namespace content::carwash {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;
using eng::Vector3;

namespace {

const Color kGrass = Color::Bytes(104, 170, 84);
const Color kAsphalt = Color::Bytes(70, 78, 98);
const Color kWalkway = Color::Bytes(176, 162, 140);
const Color kWall = Color::Bytes(200, 196, 188);
const Color kWallTop = Color::Bytes(255, 186, 66);
const Color kKerb = Color::Bytes(230, 180, 60);
const Color kTrunk = Color::Bytes(140, 96, 64);
const Color kLeaves = Color::Bytes(72, 168, 92);
const Color kSky = Color::Bytes(96, 160, 78);

constexpr float kWallHeight = 0.9f, kWallThick = 0.4f;
// The character has no gravity; a barrier stops it at any height.
constexpr float kBarrierHeight = 2.0f;

// A wall along one side of the lot from a to b (a straight run in x or z),
// leaving the gaps given (spans along the run) open for cars; a gap is still
// closed to the player by an invisible barrier, which cars drive through.
void WallRun(Vector2 a, Vector2 b, std::vector<Vector2> gaps, Transform* parent) {
    const bool alongX = std::fabs(b.x - a.x) > std::fabs(b.y - a.y);
    const float from = alongX ? std::min(a.x, b.x) : std::min(a.y, b.y);
    const float to = alongX ? std::max(a.x, b.x) : std::max(a.y, b.y);
    const float fixed = alongX ? a.y : a.x;
    auto piece = [&](float s0, float s1, bool open) {
        const float len = s1 - s0, mid = (s0 + s1) * 0.5f;
        if (len <= 0.01f) return;
        const Vector3 size = alongX ? Vector3(len, kWallHeight, kWallThick) : Vector3(kWallThick, kWallHeight, len);
        const Vector3 pos = alongX ? Vector3(mid, kWallHeight * 0.5f, fixed) : Vector3(fixed, kWallHeight * 0.5f, mid);
        if (open) {
            GameObject* gate = Group("Gate", {pos.x, kBarrierHeight * 0.5f, pos.z}, parent);
            gate->AddComponent<eng::BoxCollider>()->size = {size.x, kBarrierHeight, size.z};
            return;
        }
        Wall("Wall", size, pos, kWall, parent);
        const Vector3 capSize = alongX ? Vector3(len, 0.12f, kWallThick + 0.1f) : Vector3(kWallThick + 0.1f, 0.12f, len);
        Block("WallTop", capSize, {pos.x, kWallHeight + 0.06f, pos.z}, kWallTop, parent);
    };
    std::sort(gaps.begin(), gaps.end(), [](Vector2 l, Vector2 r) { return l.x < r.x; });
    float at = from;
    for (Vector2 g : gaps) {
        piece(at, g.x, false);
        piece(g.x, g.y, true);
        at = g.y;
    }
    piece(at, to, false);
}

void Tree(Vector2 p, float size, Transform* parent) {
    GameObject* tree = Group("Tree", OnFloor(p), parent);
    Shape("Trunk", UnitCylinder(), {0.35f * size, 1.2f * size, 0.35f * size}, {0, 0.6f * size, 0}, kTrunk, tree->transform());
    Shape("Crown", UnitSphere(), {1.6f * size, 1.5f * size, 1.6f * size}, {0, 1.7f * size, 0}, kLeaves, tree->transform());
    Shape("Crown", UnitSphere(), {1.1f * size, 1.0f * size, 1.1f * size}, {0.3f * size, 2.4f * size, 0.2f * size},
          Shade(kLeaves, 1.12f), tree->transform());
}

void BuildLot(Transform* stage, const ShopLayout& s) {
    GameObject* lot = Group("Lot", {0, 0, 0}, stage);
    Transform* t = lot->transform();
    const Vector2 lo = s.floorMin, hi = s.floorMax;
    const Vector2 mid = (lo + hi) * 0.5f, size = hi - lo;
    Block("Grass", {size.x + 60, 0.2f, size.y + 60}, {mid.x, -0.2f, mid.y}, kGrass, t);
    Block("Asphalt", {size.x, 0.1f, size.y + 6}, {mid.x, -0.05f, mid.y}, kAsphalt, t);
    // The entry road from the west gate and the exit road beyond the north one.
    Block("EntryRoad", {lo.x - s.create.x + 4, 0.1f, s.carWidth + 1.4f}, {(lo.x + s.create.x) * 0.5f - 2, -0.05f, s.create.y},
          kAsphalt, t);

    // The walkway beside the lanes, fenced off from them by a kerb.
    const float kerbX = s.lanes[0] - (s.carWidth * 0.5f + 0.8f);
    const float walkBottom = s.laneEnd - 1.0f;
    Block("Walkway", {kerbX - lo.x, 0.06f, hi.y - walkBottom}, {(kerbX + lo.x) * 0.5f, 0.03f, (hi.y + walkBottom) * 0.5f},
          kWalkway, t);
    Wall("Kerb", {0.3f, 0.25f, hi.y - walkBottom}, {kerbX, 0.125f, (hi.y + walkBottom) * 0.5f}, kKerb, t)
        ->GetComponent<eng::BoxCollider>()
        ->size = {1, kBarrierHeight / 0.25f, 1};
    Wall("Kerb", {kerbX - lo.x, 0.25f, 0.3f}, {(kerbX + lo.x) * 0.5f, 0.125f, walkBottom}, kKerb, t)
        ->GetComponent<eng::BoxCollider>()
        ->size = {1, kBarrierHeight / 0.25f, 1};

    const float half = s.carWidth * 0.5f + 0.5f;
    WallRun({lo.x, lo.y}, {hi.x, lo.y}, {}, t);
    WallRun({lo.x, lo.y}, {lo.x, hi.y}, {{s.create.y - half, s.create.y + half}}, t);
    WallRun({hi.x, lo.y}, {hi.x, hi.y}, {}, t);
    WallRun({lo.x, hi.y}, {hi.x, hi.y}, {{s.lanes[0] - half, s.lanes[2] + half}}, t);

    for (Vector2 p : {Vector2(lo.x - 2.5f, lo.y + 4), Vector2(lo.x - 3, mid.y), Vector2(lo.x - 2.2f, hi.y - 3),
                      Vector2(hi.x + 2.5f, lo.y + 6), Vector2(hi.x + 2.8f, mid.y + 3), Vector2(hi.x + 2.2f, hi.y - 2),
                      Vector2(mid.x - 4, lo.y - 2.5f), Vector2(mid.x + 5, lo.y - 3)})
        Tree(p, 1.0f, t);
}

}  // namespace

void BuildShopWorld(game::MetaGameScene* scene, Transform* stage, const ShopLayout& s) {
    BuildLot(stage, s);

    auto* manager = stage->gameObject()->AddComponent<game::MetaStageManager>();
    GameObject* camGo = Group("MetaCamera", {0, 0, 0}, scene->rootObj->transform());
    auto* cam = camGo->AddComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = s.cameraSize;
    cam->nearClipPlane = 1;
    cam->farClipPlane = s.cameraDistance * 2 + 60;
    cam->depth = 5;
    cam->clearFlags = eng::CameraClearFlags::SolidColor;
    cam->backgroundColor = kSky;
    cam->cullingMask = 1u << kShopLayer;
    // The camera looks the way the joystick walks: up the screen is up the plan.
    const eng::Quaternion look = eng::EulerToQuat({s.cameraPitch, game::MetaCharacter::MOVE_TURN_DEGREES, 0});
    camGo->transform()->SetRotation(look);
    const eng::Quaternion plan = eng::EulerToQuat({0, s.heading, 0});
    manager->camera = cam;
    manager->cameraOffset = plan * OnFloor(s.cameraFocus) - (look * Vector3(0, 0, 1)) * s.cameraDistance;
    manager->cameraSpeed = s.cameraFollow;

    auto* pinch = Group("PinchinPinchOut", {0, 0, 0}, scene->rootObj->transform())->AddComponent<game::PinchinPinchOut>();
    pinch->metaCamera = cam;
    // The fingers' distance is measured on the screen, through the interface camera.
    if (eng::UICamera* ui = eng::UICamera::Find()) pinch->mainCamera = ui->camera();
}

}  // namespace content::carwash
