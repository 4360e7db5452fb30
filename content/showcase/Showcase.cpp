#include "content/showcase/Showcase.h"

#include "content/GameContent.h"
#include "content/showcase/ShowcaseInterface.h"

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace content {

using namespace eng;

namespace {

// Belt layout, world units: the belt runs along Z, its top at y = 0, and the
// boxes ride it towards the camera.
constexpr float kBeltWidth = 3.0f;
constexpr float kBeltNear = -8.0f;
constexpr float kBeltFar = 16.0f;
constexpr float kBeltSpeed = 1.6f;  // units per second
constexpr float kStripeRepeat = 8.0f;  // stripe cycles along the belt
constexpr float kCrusherZ = 2.0f;
constexpr float kHeadRadius = 0.95f;
constexpr float kHeadHeight = 0.8f;
constexpr float kHeadUp = 3.2f;    // head centre at rest
constexpr float kHeadDown = 0.9f;  // head centre at the bottom of a stroke (a flattened box's top)
constexpr float kBoxSize = 0.9f;
constexpr float kBoxGap = 2.4f;

float EaseInQuad(float t) { return t * t; }
float EaseInOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

// Dark belt with lighter cross stripes, soft-edged so they scroll smoothly.
std::shared_ptr<Texture2D> BeltTexture() {
    const int h = 32;
    std::vector<uint8_t> px(4 * h);
    for (int y = 0; y < h; ++y) {
        const float d = std::fabs(y - 8.0f);
        const float stripe = Mathf::Clamp01(3.5f - d * 0.7f);  // 1 in the stripe, 0 outside
        const float k = 1.0f + 0.45f * stripe;
        px[y * 4 + 0] = static_cast<uint8_t>(std::min(255.0f, kShowcaseBeltColor.r * 255 * k));
        px[y * 4 + 1] = static_cast<uint8_t>(std::min(255.0f, kShowcaseBeltColor.g * 255 * k));
        px[y * 4 + 2] = static_cast<uint8_t>(std::min(255.0f, kShowcaseBeltColor.b * 255 * k));
        px[y * 4 + 3] = 255;
    }
    auto t = Texture2D::FromPixels(1, h, px.data());
    t->name = "belt_stripes";
    t->wrapMode = TextureWrapMode::Repeat;
    return t;
}

GameObject* Shape(const char* name, std::shared_ptr<Mesh> mesh, Color color, Vector3 pos, Transform* parent = nullptr,
                  Material::Shader shader = Material::Shader::Lit) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterial = Material::Create(shader, color);
    r->sharedMaterial->name = name;
    return go;
}

// Scrolls the belt texture with the belt speed.
class ShowcaseBelt : public Behaviour {
public:
    Ref<MeshRenderer> belt;
    void Update() override {
        if (auto* r = belt.Get()) {
            // V runs away from the camera on the top face; the surface comes towards it.
            const float perUnit = kStripeRepeat / (kBeltFar - kBeltNear);
            r->sharedMaterial->mainTextureOffset.y -= kBeltSpeed * perUnit * Time::DeltaTime();
        }
    }
};

class ShowcaseCrusher;

// One box on the belt: rides towards the camera, comes back at the far end
// whole again. The stamp's trigger flattens it: a flash, a crunch, pieces.
class ShowcaseRider : public Behaviour {
public:
    bool flattened = false;
    Color color = Color::White();
    Ref<ShowcaseCrusher> crusher;
    void OnTriggerEnter(Collider* other) override;
    void Update() override {
        Transform* t = transform();
        Vector3 p = t->LocalPosition();
        p.z -= kBeltSpeed * Time::DeltaTime();
        if (p.z < kBeltNear + 0.5f) {
            p.z += (kBeltFar - kBeltNear) - 1.0f;
            flattened = false;
            t->SetLocalScale(Vector3(kBoxSize));
            p.y = kBoxSize * 0.5f;
        }
        t->SetLocalPosition(p);
    }
    void Flatten() {
        flattened = true;
        transform()->SetLocalScale({kBoxSize * 1.25f, kBoxSize * 0.3f, kBoxSize * 1.25f});
        Vector3 p = transform()->LocalPosition();
        p.y = kBoxSize * 0.15f;
        transform()->SetLocalPosition(p);
    }
};

// The stamp: falls fast, rests, rises, waits; at the bottom it flattens what is
// beneath it and sends its pieces flying.
class ShowcaseCrusher : public Behaviour {
public:
    Ref<ParticleSystem> pieces;
    Ref<AudioSource> voice;
    std::shared_ptr<AudioClip> crush;
    std::vector<Ref<ShowcaseRider>> riders;
    float clock = 0;

    void Update() override {
        clock += Time::DeltaTime();
        if (clock >= kShowcaseStrokeSeconds) clock -= kShowcaseStrokeSeconds;
        transform()->SetLocalPosition({0, HeadY(clock), kCrusherZ});
    }

    // A box under the stamp met its trigger.
    void Hit(const Color& color) {
        if (AudioSource* v = voice.Get(); v && crush) v->PlayOneShot(crush);
        if (ParticleSystem* ps = pieces.Get()) {
            ps->SetStartColor(ColorRange(color, Lerp(color, Color::White(), 0.25f)));
            ps->Play();
        }
    }

    static float HeadY(float t) {
        const float fall = kShowcaseImpactSeconds, hold = 0.15f, rise = 0.9f;
        if (t < fall) return Mathf::LerpUnclamped(kHeadUp, kHeadDown, EaseInQuad(t / fall));
        if (t < fall + hold) return kHeadDown;
        if (t < fall + hold + rise) return Mathf::LerpUnclamped(kHeadDown, kHeadUp, EaseInOutQuad((t - fall - hold) / rise));
        return kHeadUp;
    }

};

void ShowcaseRider::OnTriggerEnter(Collider* other) {
    if (flattened || !other || !other->CompareTag("Crusher")) return;
    Flatten();
    // A white flash that fades back to the box's colour.
    if (auto* r = GetComponent<MeshRenderer>()) {
        r->SetColor(Color::White());
        Tween::Tint(r, color, 0.25f);
    }
    if (ShowcaseCrusher* c = crusher.Get()) c->Hit(color);
}

void BuildShowcase() {
    RenderSettings::ambientLight = Color(0.52f, 0.52f, 0.52f, 1);

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 10.0f, -9.0f});
    camGo->transform()->SetEulerAngles({42, 0, 0});
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 55;
    cam->backgroundColor = Color::Bytes(255, 226, 190);

    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({40, 60, 0});
    auto* light = sun->AddComponent<Light>();
    light->intensity = 0.7f;

    Shape("Ground", Mesh::Plane(60, 60), Color::Bytes(250, 214, 168), {0, -0.6f, 10});

    // The belt and its frame.
    const float beltLength = kBeltFar - kBeltNear, beltMid = (kBeltFar + kBeltNear) * 0.5f;
    GameObject* belt = Shape(kShowcaseBeltName, Mesh::Box({kBeltWidth, 0.3f, beltLength}), Color::White(),
                             {0, -0.15f, beltMid});
    auto* beltRenderer = belt->GetComponent<MeshRenderer>();
    beltRenderer->sharedMaterial->mainTexture = BeltTexture();
    beltRenderer->sharedMaterial->mainTextureScale = {1, kStripeRepeat};
    for (float x : {-1, 1}) {
        Shape("Rail", Mesh::Box({0.25f, 0.5f, beltLength}), Color::Bytes(190, 196, 210),
              {x * (kBeltWidth * 0.5f + 0.125f), -0.05f, beltMid});
        for (float z = kBeltNear + 1.5f; z < kBeltFar; z += 4.0f)
            Shape("Leg", Mesh::Box({0.3f, 0.6f, 0.3f}), Color::Bytes(120, 128, 150),
                  {x * (kBeltWidth * 0.5f), -0.5f, z});
    }
    auto* beltScroll = GameObject::Create("BeltScroll")->AddComponent<ShowcaseBelt>();
    beltScroll->belt = beltRenderer;

    // The gantry the crusher hangs from.
    const Color frame = Color::Bytes(255, 196, 60);
    for (float x : {-1, 1}) Shape("Pillar", Mesh::Box({0.45f, 5.6f, 0.45f}), frame, {x * 2.3f, 2.2f, kCrusherZ});
    Shape("Crossbar", Mesh::Box({5.05f, 0.5f, 0.7f}), frame, {0, 5.2f, kCrusherZ});

    // The crusher: a stamp head on a pole; the pole slides through the crossbar.
    GameObject* head = Shape(kShowcaseHeadName, Mesh::Cylinder(kHeadRadius, kHeadHeight, 40), kShowcaseHeadColor,
                             {0, kHeadUp, kCrusherZ});
    Shape("HeadRim", Mesh::Cylinder(kHeadRadius * 0.75f, 0.2f, 32), Color::Bytes(200, 206, 220),
          {0, kHeadHeight * 0.5f + 0.1f, 0}, head->transform());
    Shape("Pole", Mesh::Cylinder(0.2f, 6.0f, 20), Color::Bytes(200, 206, 220), {0, kHeadHeight * 0.5f + 3.0f, 0},
          head->transform());
    auto* crusher = head->AddComponent<ShowcaseCrusher>();
    // The stamp is a kinematic trigger tagged "Crusher": its strokes reach the
    // boxes through real trigger contacts.
    head->SetTag("Crusher");
    auto* body = head->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* stamp = head->AddComponent<BoxCollider>();
    stamp->isTrigger = true;
    stamp->size = {kHeadRadius * 1.6f, kHeadHeight, kHeadRadius * 1.6f};
    crusher->voice = head->AddComponent<AudioSource>();
    crusher->crush = Resources::Load<AudioClip>("se_crush_normal");

    // Pieces that fly off at each stroke.
    GameObject* burst = GameObject::Create("CrushPieces");
    burst->transform()->SetPosition({0, 0.35f, kCrusherZ - 0.4f});
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.1f;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 36}};
    ps->shape = ParticleShape::Hemisphere;
    ps->shapeRadius = 0.6f;
    ps->startSpeed = {3.0f, 6.5f};
    ps->startLifetime = {0.6f, 1.1f};
    ps->startSize = {0.14f, 0.3f};
    ps->startRotation = {0, 360};
    ps->angularVelocity = {-540, 540};
    ps->gravityModifier = 1.4f;
    ps->fadeOut = true;
    ps->endSizeScale = 0.6f;
    ps->simulationSpace = ParticleSimulationSpace::World;
    crusher->pieces = ps;

    // Bright boxes riding the belt.
    const Color colors[] = {Color::Bytes(80, 200, 120),  Color::Bytes(70, 160, 255),  Color::Bytes(255, 210, 60),
                            Color::Bytes(250, 110, 190), Color::Bytes(160, 110, 240), Color::Bytes(255, 150, 60)};
    auto boxMesh = Mesh::Box({1, 1, 1});
    int i = 0;
    for (float z = kBeltNear + 1.0f; z < kBeltFar - 0.5f; z += kBoxGap, ++i) {
        const Color c = colors[i % 6];
        GameObject* box = Shape("Box", boxMesh, c, {((i % 3) - 1) * 0.35f, kBoxSize * 0.5f, z});
        box->transform()->SetLocalScale(Vector3(kBoxSize));
        box->transform()->SetLocalEulerAngles({0, (i % 4) * 12.0f - 18.0f, 0});
        auto* rider = box->AddComponent<ShowcaseRider>();
        rider->color = c;
        rider->crusher = crusher;
        box->AddComponent<BoxCollider>()->isTrigger = true;
        crusher->riders.push_back(rider);
    }

    BuildShowcaseInterface();
}

}  // namespace

void RegisterShowcase() { Scenes::Register(kShowcaseScene, BuildShowcase); }

}  // namespace content
