// The scenery decorations: duck parades, the boss gantry of swaying
// spotlights, and an idling bus.
#include <string>
#include <vector>

#include "content/stage/CatalogueShapes.h"
#include "content/stage/Dressing.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/stage/BossSpotLight.h"
#include "game/stage/DuckList.h"
#include "game/stage/DuckObj.h"
#include "game/util/BassScript.h"
#include "game/util/FlashingScript.h"
#include "game/util/Material_Depth.h"
#include "game/util/PolygonCollider3d.h"

namespace content::level {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;
using stage::Part;
using stage::UnitBox;
using stage::UnitCone;
using stage::UnitCylinder;
using stage::UnitSphere;

void SetDuckLayerRules() {
    eng::LayerMask::SetLayerName(kDuckLayer, "Ducks");
    for (int other = 0; other < 32; ++other) eng::Physics::IgnoreLayerCollision(kDuckLayer, other);
}

namespace {

// ---- Ducks -----------------------------------------------------------------------------------------------------

const Color kDuckYellow = Color::Bytes(255, 214, 40);
const Color kBeak = Color::Bytes(255, 140, 30);

// A rubber duck facing -x, about 0.7 long and 0.53 tall at `s` = 1, sitting on
// y = 0; `world` is its size in the world (its parent may be scaled). Its
// collider is its side outline (the belly, the tail, the back, the neck, the
// head and the beak), made when it wakes.
GameObject* Duck(Transform* parent, float s, float world, int i) {
    GameObject* duck = GameObject::Create("Duck", parent);
    duck->SetLayer(kDuckLayer);
    GameObject* model = GameObject::Create("Model", duck->transform());
    model->transform()->SetLocalScale(Vector3(s));
    Transform* m = model->transform();
    const Color body = i % 3 == 2 ? Color::Bytes(255, 236, 120) : kDuckYellow;
    Part("Body", UnitSphere(), body, {0, 0.18f, 0}, m, {0.5f, 0.32f, 0.36f});
    Part("Tail", UnitCone(), body, {0.2f, 0.22f, 0}, m, {0.16f, 0.2f, 0.18f}, {0, 0, -62});
    Part("Wing", UnitSphere(), stage::Shade(body, 0.08f), {0.03f, 0.22f, 0.17f}, m, {0.24f, 0.13f, 0.04f});
    Part("Wing", UnitSphere(), stage::Shade(body, 0.08f), {0.03f, 0.22f, -0.17f}, m, {0.24f, 0.13f, 0.04f});
    Part("Head", UnitSphere(), body, {-0.16f, 0.4f, 0}, m, Vector3(0.24f));
    Part("Beak", UnitSphere(), kBeak, {-0.3f, 0.38f, 0}, m, {0.14f, 0.06f, 0.1f});
    for (float z : {-0.07f, 0.07f})
        Part("Eye", UnitSphere(), Color::Bytes(20, 20, 30), {-0.24f, 0.45f, z}, m, Vector3(0.04f));

    auto* outline = duck->AddComponent<game::PolygonCollider3d>();
    for (eng::Vector2 p : std::vector<eng::Vector2>{{-0.22f, 0.03f}, {0.18f, 0.03f}, {0.26f, 0.14f}, {0.33f, 0.36f},
                                                    {0.16f, 0.3f}, {-0.04f, 0.32f}, {-0.06f, 0.46f}, {-0.14f, 0.53f},
                                                    {-0.25f, 0.5f}, {-0.38f, 0.4f}, {-0.27f, 0.32f}, {-0.26f, 0.18f}})
        outline->vertexPos.push_back(p * s);
    outline->isCreateOnAwake = true;
    auto* rb = duck->AddComponent<eng::Rigidbody>();
    // Heavy, so a spray's push tips it over slowly and it swings back upright;
    // it never moves by physics (the parade places it) and turns only about x.
    rb->mass = 360.0f / (world * world);
    rb->useGravity = false;
    rb->angularDrag = 0.05f;
    rb->constraints = eng::RigidbodyConstraints::FreezePosition | eng::RigidbodyConstraints::FreezeRotationY |
                      eng::RigidbodyConstraints::FreezeRotationZ;
    duck->AddComponent<game::DuckObj>();
    return duck;
}

Transform* Anchor(const char* name, float x, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({x, 0, 0});
    return go->transform();
}

// ---- Spotlights ------------------------------------------------------------------------------------------------

const Color kGantry = Color::Bytes(46, 42, 58);
const Color kBeam = Color(1.0f, 0.93f, 0.66f, 0.2f);

// A lamp that points up its local y before the rig hangs it down: the housing,
// the lens and the beam, as long as `reach`.
Transform* Lamp(Transform* holder, Vector3 at, float reach) {
    GameObject* light = GameObject::Create("Spotlight", holder);
    light->transform()->SetLocalPosition(at);
    Transform* l = light->transform();
    Part("Housing", UnitCylinder(), kGantry, {0, 0.18f, 0}, l, {0.42f, 0.36f, 0.42f});
    Part("Lens", UnitCylinder(), Color::Bytes(255, 246, 200), {0, 0.37f, 0}, l, {0.34f, 0.03f, 0.34f}, {},
         eng::Material::Shader::Unlit);
    GameObject* beam = Part("Beam", UnitCone(), kBeam, {0, reach + 0.38f, 0}, l, {1.7f, reach, 1.7f}, {180, 0, 0},
                            eng::Material::Shader::Additive);
    auto* r = beam->GetComponent<eng::MeshRenderer>();
    r->sharedMaterial->doubleSided = true;
    // The beams draw after the other glows, so a spray never cuts through one.
    beam->AddComponent<game::Material_Depth>()->DEPTH = 20;
    return l;
}

}  // namespace

GameObject* BuildDuckParade(Transform* parent, Vector3 pos, float scale, bool running, int count) {
    GameObject* root = GameObject::Create("DuckParade", parent);
    root->transform()->SetLocalPosition(pos);
    root->transform()->SetLocalScale(Vector3(scale));
    auto* list = root->AddComponent<game::DuckList>();
    // Ducks come up at 10, walk at 2 a second, dive at -5 and are gone at -6:
    // four ducks 4 apart fill the loop of 16 evenly.
    list->startAnchor = Anchor("Start", 10, root->transform());
    list->startCurveAnchor = Anchor("StartCurve", 9, root->transform());
    list->goalCurveAnchor = Anchor("GoalCurve", -5, root->transform());
    list->goalAnchor = Anchor("Goal", -6, root->transform());
    // Ducks a unit long walk the ground; the small ones of a stage parade ride
    // on the belt. Either way they stay under the belt's top as they bob.
    const float size = (scale < 0.5f ? 0.8f : 1.0f) / scale;
    for (int i = 0; i < count; ++i) {
        GameObject* duck = Duck(root->transform(), size, size * scale, i);
        duck->transform()->SetLocalPosition({-2.0f + 4.0f * i, 0, 0});
        if (!running) duck->SetActive(false);
        list->duckList.emplace_back(duck);
    }
    list->isStart = running;
    return root;
}

GameObject* BuildSpotlights(Transform* parent) {
    GameObject* rig = GameObject::Create("BossSpotlights", parent);
    // Over the stretch of belt just before the crusher, where the boss pieces
    // come in under the beams.
    rig->transform()->SetLocalPosition({0, 0, -5.0f});
    Transform* r = rig->transform();
    constexpr float kTop = 4.6f, kHalf = 2.7f;
    for (float x : {-kHalf, kHalf}) {
        Part("Post", UnitBox(), kGantry, {x, (kTop - 1.0f) * 0.5f, 0}, r, {0.22f, kTop + 1.0f, 0.22f});
        GameObject* beacon = Part("Beacon", UnitSphere(), Color::Bytes(255, 40, 60), {x, kTop + 0.32f, 0}, r,
                                  Vector3(0.26f), {}, eng::Material::Shader::Unlit);
        beacon->AddComponent<game::FlashingScript>()->INTERVAL_FLASHING_TIME = 0.45f;
    }
    Part("Bar", UnitBox(), kGantry, {0, kTop + 0.1f, 0}, r, {kHalf * 2 + 0.22f, 0.22f, 0.26f});
    // Lamps on the left sway toward the belt's right; the right-hand holder is
    // turned about, so its lamps sway back toward the left.
    GameObject* left = GameObject::Create("Left", r);
    GameObject* right = GameObject::Create("Right", r);
    right->transform()->SetLocalEulerAngles({0, 180, 0});
    auto* sway = rig->AddComponent<game::BossSpotLight>();
    const float reach = kTop - 0.2f;
    sway->spotlights.emplace_back(Lamp(left->transform(), {-0.8f, kTop, 0}, reach));
    sway->spotlights.emplace_back(Lamp(right->transform(), {-0.8f, kTop, 0}, reach));  // x = 0.8 once turned
    sway->spotlights.emplace_back(Lamp(left->transform(), {-2.1f, kTop, 0}, reach));
    sway->spotlights.emplace_back(Lamp(right->transform(), {-2.1f, kTop, 0}, reach));
    return rig;
}

GameObject* BuildIdlingBus(Transform* parent, Vector3 pos, Color body) {
    GameObject* bus = GameObject::Create("Bus", parent);
    bus->transform()->SetLocalPosition(pos);
    Transform* b = bus->transform();
    GameObject* shell = GameObject::Create("Shell", b);
    Transform* s = shell->transform();
    Part("Body", UnitBox(), body, {0, 0.7f, 0}, s, {1.1f, 0.8f, 2.5f});
    Part("Roof", UnitBox(), stage::Tint(body, 0.35f), {0, 1.13f, 0}, s, {1.04f, 0.08f, 2.4f});
    Part("Windows", UnitBox(), Color::Bytes(160, 215, 255), {0, 0.86f, -0.05f}, s, {1.12f, 0.26f, 2.1f});
    Part("Windscreen", UnitBox(), Color::Bytes(160, 215, 255), {0, 0.84f, 1.25f}, s, {0.9f, 0.3f, 0.04f});
    Part("Bumper", UnitBox(), Color::Bytes(70, 74, 90), {0, 0.36f, 1.27f}, s, {1.0f, 0.12f, 0.06f});
    for (float x : {-0.35f, 0.35f})
        Part("Lamp", UnitSphere(), Color::Bytes(255, 244, 190), {x, 0.5f, 1.26f}, s, Vector3(0.12f), {},
             eng::Material::Shader::Unlit);
    auto* idle = shell->AddComponent<game::BassScript>();
    for (float x : {-0.56f, 0.56f})
        for (float z : {-0.8f, 0.8f}) {
            GameObject* wheel = GameObject::Create("Wheel", b);
            wheel->transform()->SetLocalPosition({x, 0.26f, z});
            Part("Tyre", UnitCylinder(), Color::Bytes(34, 34, 42), {0, 0, 0}, wheel->transform(), {0.5f, 0.16f, 0.5f},
                 {0, 0, 90});
            Part("Hub", UnitBox(), Color::Bytes(210, 214, 226), {x > 0 ? 0.085f : -0.085f, 0, 0}, wheel->transform(),
                 {0.02f, 0.3f, 0.08f});
            idle->wheelObjs.emplace_back(wheel);
        }
    return bus;
}

}  // namespace content::level
