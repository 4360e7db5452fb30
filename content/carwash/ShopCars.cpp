// The cars: one template per body colour, alternating a hatchback and a van,
// each a kinematic body the character cannot walk through, with its dirty,
// foamy and wet looks and its foam and sparkle effects.
#include <string>

#include "content/carwash/CarWashContent.h"
#include "content/carwash/ShopDataFile.h"
#include "content/carwash/ShopShapes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/carwash/CarWashCar.h"

namespace content::carwash {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;

namespace {

const Color kGlass = Color::Bytes(60, 78, 110);
const Color kTyre = Color::Bytes(36, 36, 44);
const Color kRim = Color::Bytes(200, 204, 214);
const Color kMud = Color::Bytes(120, 88, 56);
const Color kFoam = Color::Bytes(250, 250, 255);
const Color kWet = Color::Bytes(120, 200, 255);
const Color kLamp = Color::Bytes(255, 244, 180);

// Common base of both effects. Nothing is emitted until the system is played and the caller has
// set a rate or a burst, since the rate here is 0. Particles live in world space, so those already
// out stay where they are when the car drives on.
eng::ParticleSystem* Burst(const char* name, Vector3 pos, Transform* parent) {
    GameObject* go = Group(name, pos, parent);
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->rateOverTime = 0;
    ps->simulationSpace = eng::ParticleSimulationSpace::World;
    ps->fadeOut = true;
    return ps;
}

// The axles sit at 0.32 of the length before and behind the middle: a length of 4 puts them at z =
// -1.28 and 1.28. The quarter turn about z lays the cylinder on its side, so its 0.22 becomes the
// tyre's width across the car.
void Wheels(Transform* car, float length, float width) {
    for (float z : {-length * 0.32f, length * 0.32f})
        for (float x : {-width * 0.5f, width * 0.5f}) {
            GameObject* w = Shape("Wheel", UnitCylinder(), {0.56f, 0.22f, 0.56f}, {x, 0.3f, z}, kTyre, car);
            w->transform()->SetLocalEulerAngles({0, 0, 90});
            // The rim is 0.24 long against the tyre's 0.22, so its ends stand out of the tyre
            // instead of sharing a plane with it.
            Shape("Rim", UnitCylinder(), {0.3f, 0.24f, 0.3f}, {x, 0.3f, z}, kRim, car)->transform()->SetLocalEulerAngles({0, 0, 90});
        }
}

// Mud splashes on the body; hidden by the foam.
void DirtLook(Transform* look, float length, float width, float top) {
    // Each row is a share of the width, a share of the length and a size factor. With width 2 and
    // length 4 the first row lands at x = -0.6, z = 0.8.
    const float spots[][3] = {{-0.3f, 0.2f, 0.9f}, {0.35f, -0.25f, 0.7f}, {-0.2f, -0.4f, 0.6f}, {0.3f, 0.35f, 0.8f}};
    for (const auto& s : spots) {
        Shape("Mud", UnitSphere(), {width * 0.28f * s[2], 0.12f, length * 0.16f * s[2]},
              {width * s[0], top, length * s[1]}, kMud, look);
        // The same row gives a second splash lower down, on the side that the sign of its x picks.
        Shape("Mud", UnitSphere(), {0.1f, 0.28f * s[2], length * 0.14f * s[2]},
              {s[0] < 0 ? -width * 0.5f : width * 0.5f, 0.75f, length * s[1]}, kMud, look);
    }
}

void FoamLook(Transform* look, float length, float width, float top) {
    // The balls run from -0.4 to about 0.4 of the length, swapping sides at each step. The i % 3
    // term lifts them by 0, 0.04 or 0.08 so that the row looks uneven.
    for (int i = 0; i < 7; ++i) {
        const float z = -length * 0.4f + i * length * 0.133f;
        const float x = (i % 2 ? 0.22f : -0.2f) * width;
        Shape("Foam", UnitSphere(), {0.62f, 0.42f, 0.62f}, {x, top + 0.12f + 0.04f * (i % 3), z}, kFoam, look);
    }
    for (float x : {-width * 0.5f, width * 0.5f})
        Shape("FoamSide", UnitSphere(), {0.26f, 0.5f, length * 0.7f}, {x, 0.8f, 0}, kFoam, look);
}

void WetLook(Transform* look, float length, float width, float top) {
    auto shine = Paint(Color(kWet.r, kWet.g, kWet.b, 0.45f), eng::Material::Shader::UnlitTransparent);
    GameObject* shell = Shape("Shine", UnitBox(), {width + 0.06f, 0.06f, length * 0.9f}, {0, top + 0.02f, 0}, kWet, look);
    // Shape paints the shell in solid kWet; the translucent material has to replace that
    // afterwards, or the paint below would be hidden.
    shell->GetComponent<eng::MeshRenderer>()->sharedMaterial = shine;
    // Two rows of three: i % 3 - 1 picks the column and the whole-number i / 3 the row. Drop 4
    // gets column 0 and row 1, so x = 0 and z = 0.15 of the length.
    for (int i = 0; i < 6; ++i)
        Shape("Drop", UnitSphere(), {0.12f, 0.16f, 0.12f},
              {(i % 3 - 1) * width * 0.35f, top + 0.08f, -length * 0.3f + (i / 3) * length * 0.45f}, kWet, look);
}

// Blocks are placed by their centres, so each height is a base plus half a size. A hatchback's
// body is 0.55 high and centred at 0.575, which makes it run from 0.3 to 0.85, where the cabin
// starts.
game::CarWashCar* BuildCar(int index, const Color& paint, const ShopLayout& s, Transform* holder) {
    const bool van = index % 2 == 1;
    GameObject* go = GameObject::CreatePrefab("Car" + std::to_string(index));
    go->transform()->SetParent(holder, false);
    Transform* t = go->transform();
    const float L = s.carLength, W = s.carWidth;
    const float bodyTop = van ? 1.05f : 0.85f;
    Block("Body", {W, bodyTop - 0.3f, L}, {0, 0.3f + (bodyTop - 0.3f) * 0.5f, 0}, paint, t);
    // The front is towards +z, and the cabin is set back from it. Its front face lies at 0.19 of
    // the length on a hatchback and 0.31 on a van, so the van has the shorter bonnet.
    const float cabinLen = van ? L * 0.78f : L * 0.5f, cabinZ = van ? -L * 0.08f : -L * 0.06f;
    const float roof = van ? 1.55f : 1.35f;
    Block("Cabin", {W * 0.9f, roof - bodyTop, cabinLen}, {0, bodyTop + (roof - bodyTop) * 0.5f, cabinZ}, Shade(paint, 1.08f), t);
    Block("Windscreen", {W * 0.84f, (roof - bodyTop) * 0.72f, 0.06f},
          {0, bodyTop + (roof - bodyTop) * 0.5f, cabinZ + cabinLen * 0.5f + 0.01f}, kGlass, t);
    for (float x : {-W * 0.455f, W * 0.455f})
        Block("Window", {0.04f, (roof - bodyTop) * 0.6f, cabinLen * 0.8f}, {x, bodyTop + (roof - bodyTop) * 0.5f, cabinZ},
              kGlass, t);
    for (float x : {-W * 0.32f, W * 0.32f}) Block("Lamp", {0.3f, 0.14f, 0.05f}, {x, bodyTop - 0.15f, L * 0.5f + 0.01f}, kLamp, t);
    Wheels(t, L, W);

    auto* body = go->AddComponent<eng::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    // One box covers body and cabin together, from the floor up to the roof, so the gap under the
    // body is solid as well.
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->size = {W, roof, L};
    box->center = {0, roof * 0.5f, 0};

    auto* car = go->AddComponent<game::CarWashCar>();
    // The component gets half of the layout's length here, while the blocks and the collider use
    // the whole.
    car->carLength = L * 0.5f;
    car->DISTANCE = s.carGap;
    GameObject* dirt = Group("DirtLook", {0, 0, 0}, t);
    DirtLook(dirt->transform(), L, W, roof);
    GameObject* foam = Group("FoamLook", {0, 0, 0}, t);
    FoamLook(foam->transform(), L, W, roof);
    GameObject* wet = Group("WetLook", {0, 0, 0}, t);
    WetLook(wet->transform(), L, W, roof);
    car->dirtObj = dirt;
    car->foamObj = foam;
    car->waterObj = wet;

    eng::ParticleSystem* bubbles = Burst("FoamEffect", {0, roof + 0.2f, 0}, t);
    // Undoes the one-shot setting from Burst: the foam runs on at a steady rate once it is played.
    // The slightly negative gravity makes the bubbles drift upwards.
    bubbles->looping = true;
    bubbles->duration = 1.0f;
    bubbles->rateOverTime = 26;
    bubbles->shape = eng::ParticleShape::Box;
    bubbles->shapeBoxSize = {W, 0.2f, L};
    bubbles->startSpeed = {0.3f, 0.9f};
    bubbles->startLifetime = {0.5f, 0.9f};
    bubbles->startSize = {0.18f, 0.36f};
    bubbles->gravityModifier = -0.05f;
    bubbles->startColor = eng::ColorRange(kFoam, Color::Bytes(214, 236, 255));
    car->foamEffect = bubbles;
    eng::ParticleSystem* sparkle = Burst("CleanEffect", {0, roof * 0.6f, 0}, t);
    sparkle->duration = 0.3f;
    // The rate stays at the 0 set by Burst, so these 18 sparkles at the start are all that one
    // play gives.
    sparkle->bursts = {{0.0f, 18}};
    sparkle->shape = eng::ParticleShape::Sphere;
    sparkle->shapeRadius = L * 0.4f;
    sparkle->startSpeed = {0.5f, 1.6f};
    sparkle->startLifetime = {0.4f, 0.8f};
    sparkle->startSize = {0.15f, 0.3f};
    sparkle->startColor = eng::ColorRange(Color::Bytes(255, 255, 200), Color::Bytes(160, 240, 255));
    car->cleanEffect = sparkle;
    return car;
}

}  // namespace

// Templates keep the order of the layout's colours, and the index also picks the shape: three
// colours give a hatchback, a van and a hatchback. With no colours the list is empty.
std::vector<game::CarWashCar*> BuildCarTemplates(const ShopLayout& s) {
    GameObject* holder = GameObject::CreatePrefab("CarTemplates");
    std::vector<game::CarWashCar*> cars;
    for (size_t i = 0; i < s.carColors.size(); ++i) cars.push_back(BuildCar(static_cast<int>(i), s.carColors[i], s, holder->transform()));
    OnShopLayer(holder);
    return cars;
}

}  // namespace content::carwash
