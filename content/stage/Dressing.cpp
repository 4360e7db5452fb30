// Dressing of the crushable objects and the spray effects. Index:
//   Looks       shared materials and the soft round drop the sprays draw
//   Figures     the still and the dancing figures
//   Sprays      water and foam spray templates, the list manager, crusher sprays
//   Objects     turntables, foam caps, DressObject
#include "content/stage/Dressing.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "content/stage/CatalogueShapes.h"
#include "content/stage/DirtObjectEvents.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "game/stage/ClearMove.h"
#include "game/stage/CrushObject.h"
#include "game/stage/DirtObject.h"
#include "game/stage/DuckList.h"
#include "game/stage/SkinnedCollisionHelper.h"
#include "game/stage/WasherEffect.h"
#include "game/stage/WasherEffectChangeShader.h"
#include "game/stage/WasherEffectListManager.h"
#include "game/util/AutoDestroyMaterials.h"
#include "game/util/AutoDestroyParticleSystem.h"
#include "game/util/AutoStopParticleSystem.h"
#include "game/util/ParticleScaler.h"
#include "game/util/ParticleScaling.h"
#include "game/util/RigidDecay.h"

namespace content::level {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;
using stage::UnitBox;
using stage::UnitCylinder;
using stage::UnitSphere;

namespace {

// ---- Looks -----------------------------------------------------------------------------------------------------

std::shared_ptr<eng::Material> Shared(const Color& c, eng::Material::Shader shader = eng::Material::Shader::Lit) {
    static std::map<std::tuple<int, int, int, int, int>, std::shared_ptr<eng::Material>> cache;
    auto& m = cache[{static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255),
                     static_cast<int>(c.a * 255), static_cast<int>(shader)}];
    if (!m) {
        m = eng::Material::Create(shader, c);
        m->name = "dressing";
    }
    return m;
}

GameObject* Piece(const char* name, const std::shared_ptr<eng::Mesh>& mesh, const Color& c, Vector3 pos, Transform* parent,
                  Vector3 scale = {1, 1, 1}, Vector3 euler = {0, 0, 0}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = Shared(c);
    return go;
}

// A soft round drop, white, for every spray particle.
std::shared_ptr<eng::Material> DropMaterial() {
    static std::shared_ptr<eng::Material> m;
    if (!m) {
        const int n = 32;
        std::vector<uint8_t> px(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                // A bright rim and a clear middle: a drop catching the light.
                const float a = eng::Mathf::Clamp01((1.0f - d) * 6.0f) * (0.55f + 0.45f * eng::Mathf::Clamp01(d * 1.4f));
                uint8_t* p = &px[(y * n + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(a * 255);
            }
        auto tex = eng::Texture2D::FromPixels(n, n, px.data());
        tex->name = "spray_drop";
        m = eng::Material::Create(eng::Material::Shader::UnlitTransparent, Color::White());
        m->name = "spray";
        m->mainTexture = tex;
    }
    return m;
}

// ---- Figures ---------------------------------------------------------------------------------------------------

const Color kSkin = Color::Bytes(255, 214, 170);
const Color kShirts[] = {Color::Bytes(255, 92, 120), Color::Bytes(70, 170, 255), Color::Bytes(120, 220, 90),
                         Color::Bytes(255, 190, 40)};

// A little worker about 0.8 tall, built upward from y = 0 under `model`.
std::vector<eng::MeshRenderer*> BuildPerson(Transform* model, int look) {
    const Color shirt = kShirts[look % 4];
    const Color cap = kShirts[(look + 2) % 4];
    std::vector<GameObject*> parts = {
        Piece("Feet", UnitBox(), Color::Bytes(60, 60, 80), {0, 0.04f, 0.02f}, model, {0.26f, 0.08f, 0.2f}),
        Piece("Legs", UnitCylinder(), Color::Bytes(70, 80, 130), {0, 0.18f, 0}, model, {0.22f, 0.22f, 0.18f}),
        Piece("Body", UnitSphere(), shirt, {0, 0.4f, 0}, model, {0.34f, 0.36f, 0.28f}),
        Piece("Head", UnitSphere(), kSkin, {0, 0.66f, 0}, model, {0.28f, 0.28f, 0.28f}),
        Piece("Cap", UnitSphere(), cap, {0, 0.74f, 0}, model, {0.3f, 0.14f, 0.3f}),
        Piece("Arm", UnitCylinder(), shirt, {-0.2f, 0.42f, 0}, model, {0.08f, 0.26f, 0.08f}, {0, 0, -28}),
        Piece("Arm", UnitCylinder(), shirt, {0.2f, 0.42f, 0}, model, {0.08f, 0.26f, 0.08f}, {0, 0, 28}),
    };
    for (float x : {-0.05f, 0.05f})
        parts.push_back(Piece("Eye", UnitSphere(), Color::Bytes(30, 30, 40), {x, 0.68f, 0.13f}, model, Vector3(0.04f)));
    std::vector<eng::MeshRenderer*> out;
    for (GameObject* p : parts) out.push_back(p->GetComponent<eng::MeshRenderer>());
    return out;
}

// Figures are drawn a third larger than the person is built.
constexpr float kFigureScale = 1.3f;

// A still figure: the person as it stands.
GameObject* StillFigure(Transform* parent, Vector3 pos, int look) {
    GameObject* root = GameObject::Create("Figure", parent);
    root->transform()->SetLocalPosition(pos);
    GameObject* model = GameObject::Create("Model", root->transform());
    model->transform()->SetLocalScale(Vector3(kFigureScale));
    BuildPerson(model->transform(), look);
    return root;
}

// A dancing figure: the animator moves the model inside the root, so the dirt
// object can still move the root to where the figure dances. Its collision
// shape follows the dance.
eng::Animator* DancingFigure(Transform* parent, Vector3 pos, int look) {
    GameObject* root = GameObject::Create("Dancer", parent);
    root->transform()->SetLocalPosition(pos);
    GameObject* model = GameObject::Create("Model", root->transform());
    model->transform()->SetLocalScale(Vector3(kFigureScale));
    const std::vector<eng::MeshRenderer*> parts = BuildPerson(model->transform(), look);
    auto* anim = root->AddComponent<eng::Animator>();
    anim->target = model->transform();
    anim->AddState("idle", eng::AnimationClip::Idle());
    for (int n = 0; n < game::DirtObject::DANCE_NUM; ++n) {
        const std::string state = "dance_" + std::to_string(n);
        anim->AddState(state, eng::AnimationClip::Dance(n, 0.9f + 0.15f * n));
        anim->AddTransition({"", state, {{game::DirtObject::DanceTrigger(n), eng::AnimatorCondition::Mode::If}}, false,
                             1.0f, 0.1f, true});
    }
    root->AddComponent<eng::MeshCollider>();
    // The body, the head and the arms are what moves in a dance; feet and
    // eyes add nothing to the shape.
    auto* helper = root->AddComponent<game::SkinnedCollisionHelper>();
    for (eng::MeshRenderer* r : parts) {
        const std::string& n = r->gameObject()->name();
        if (n == "Body" || n == "Head" || n == "Arm") helper->parts.emplace_back(r);
    }
    return anim;
}

// Where the figures stand beside their object (in front of it, toward the
// camera) and where they dance once it is gone.
Vector3 StandAt(int i, int count, float radius) {
    const float z = radius + 0.45f;
    if (count == 1) return {0.35f, 0, z};
    if (i < 2) return {i == 0 ? -0.45f : 0.45f, 0, z};
    return {0, 0, -z};
}
Vector3 DanceAt(int i, int count) {
    if (count == 1) return {0, 0, 0};
    if (count == 2) return {i == 0 ? -0.45f : 0.45f, 0, 0};
    const float a = i * 2.0944f;  // a third of a turn apart
    return {0.5f * std::sin(a), 0, 0.5f * std::cos(a)};
}

// ---- Sprays ----------------------------------------------------------------------------------------------------

const Color kWater = Color::Bytes(90, 172, 255);
const Color kWaterLight = Color::Bytes(170, 220, 255);

eng::ParticleSystem* Spray(GameObject* go, int count, eng::ParticleShape shape, eng::FloatRange speed,
                           eng::FloatRange size, eng::FloatRange life, float gravity, eng::ColorRange color) {
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.1f;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, count}};
    ps->shape = shape;
    ps->shapeRadius = 0.35f;
    ps->shapeAngle = 50;
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->startLifetime = life;
    ps->startColor = color;
    ps->gravityModifier = gravity;
    ps->fadeOut = true;
    ps->endSizeScale = 0.6f;
    ps->maxParticles = count * 3;
    ps->simulationSpace = eng::ParticleSimulationSpace::World;
    ps->material = DropMaterial();
    ps->sortingOrder = 5;
    // Spray that reaches a duck knocks it over.
    ps->collision = true;
    ps->collidesWith = 1u << kDuckLayer;
    go->AddComponent<game::ParticleScaling>();
    return ps;
}

// Water: a splash, a fan thrown forward and up, and a ring across the belt.
game::WasherEffect* WaterTemplate(int variant) {
    GameObject* root = GameObject::CreatePrefab("WaterSpray_" + std::to_string(variant));
    auto* fx = root->AddComponent<game::WasherEffect>();
    root->AddComponent<game::WasherEffectChangeShader>()->shaderChange = true;
    eng::ParticleSystem* main = nullptr;
    switch (variant) {
        case 1:
            main = Spray(root, 30, eng::ParticleShape::Cone, {4.0f, 6.5f}, {0.14f, 0.26f}, {0.45f, 0.8f}, 1.7f,
                         eng::ColorRange(kWater, kWaterLight));
            main->shapeAngle = 65;
            break;
        case 2:
            main = Spray(root, 28, eng::ParticleShape::Circle, {3.0f, 5.0f}, {0.14f, 0.24f}, {0.4f, 0.7f}, 1.2f,
                         eng::ColorRange(kWater, kWaterLight));
            break;
        default:
            main = Spray(root, 26, eng::ParticleShape::Hemisphere, {3.0f, 5.5f}, {0.14f, 0.26f}, {0.5f, 0.9f}, 1.6f,
                         eng::ColorRange(kWater, kWaterLight));
            break;
    }
    GameObject* mist = GameObject::Create("Mist", root->transform());
    eng::ParticleSystem* m = Spray(mist, 8, eng::ParticleShape::Hemisphere, {1.0f, 2.2f}, {0.35f, 0.6f}, {0.5f, 0.8f},
                                   0.3f, eng::ColorRange(Color(kWaterLight.r, kWaterLight.g, kWaterLight.b, 0.6f)));
    m->collision = false;
    fx->particlePainters = {main, m};
    return fx;
}

// Foam: a puff of bubbles where the crusher landed, with suds that cling. The
// template waits inactive, so that each copy learns its object before it wakes.
game::WasherEffect* FoamTemplate() {
    GameObject* root = GameObject::CreatePrefab("FoamSpray");
    root->SetActive(false);
    auto* fx = root->AddComponent<game::WasherEffect>();
    fx->isFoam = true;
    root->AddComponent<game::WasherEffectChangeShader>()->shaderChange = true;
    root->AddComponent<game::AutoDestroyMaterials>();
    eng::ParticleSystem* puff = Spray(root, 22, eng::ParticleShape::Hemisphere, {1.4f, 3.0f}, {0.18f, 0.34f},
                                      {0.5f, 0.9f}, 0.35f, eng::ColorRange(Color::White(), Color(1, 1, 1, 0.8f)));
    puff->playOnAwake = true;
    puff->duration = 1.0f;  // as long as the longest bubble: the copy goes with its last one
    root->AddComponent<game::AutoDestroyParticleSystem>();
    GameObject* suds = GameObject::Create("Suds", root->transform());
    eng::ParticleSystem* s = Spray(suds, 10, eng::ParticleShape::Sphere, {0.3f, 0.8f}, {0.1f, 0.18f}, {0.6f, 0.9f},
                                   0.1f, eng::ColorRange(Color::White()));
    s->playOnAwake = true;
    s->collision = false;
    fx->particlePainters = {puff, s};
    return fx;
}

}  // namespace

// ---- Sprays (public) -------------------------------------------------------------------------------------------

game::WasherEffectListManager* BuildWasherEffects(Transform* parent) {
    auto* list = GameObject::Create("WasherEffectListManager", parent)->AddComponent<game::WasherEffectListManager>();
    for (int v = 0; v < 3; ++v) list->washerEffectList.emplace_back(WaterTemplate(v));
    list->foamEffectList.emplace_back(FoamTemplate());
    return list;
}

void AttachCrusherSpray(Transform* crushEffect, int variant, float size) {
    // Quietly without a list: a crusher may be built where no stage stands.
    auto* list = eng::FindObjectOfType<game::WasherEffectListManager>();
    if (!list || list->GetNum() == 0 || !crushEffect) return;
    game::WasherEffect* fx = list->InstantiateObj(((variant % list->GetNum()) + list->GetNum()) % list->GetNum());
    if (!fx) return;
    fx->transform()->SetParent(crushEffect, false);
    fx->transform()->SetLocalPosition({0, 0, 0});
    fx->gameObject()->AddComponent<game::ParticleScaler>()->SetStartSize(size);
}

// ---- Objects ---------------------------------------------------------------------------------------------------

Transform* BuildTurntable(const ObjectLayout& layout, Transform* root) {
    if (!layout.dress || !layout.dress->turntable) return root;
    return GameObject::Create("Turntable", root)->transform();
}

void DressObject(const ObjectLayout& layout, game::CrushObject* object, Transform* turntable, Transform* stage) {
    if (!layout.dress || !object) return;
    const ObjectDressing& dress = *layout.dress;
    GameObject* root = object->gameObject();
    auto* dirt = root->AddComponent<game::DirtObject>();
    dirt->dirtColor = static_cast<game::DirtObject::DirtColor>(dress.dirtColor);
    if (turntable != root->transform()) dirt->rotateObj = turntable;
    const float radius = object->GetRadius();
    if (turntable != root->transform()) {
        // A steel disc with bold stripes, so that the turn shows from above;
        // wide enough for the figures that stand on it.
        const float r = (radius + 0.75f) * 2.0f;
        Piece("Disc", UnitCylinder(), Color::Bytes(206, 212, 228), {0, 0.03f, 0}, turntable, {r, 0.06f, r});
        Piece("Rim", UnitCylinder(), Color::Bytes(60, 64, 84), {0, 0.02f, 0}, turntable, {r + 0.12f, 0.04f, r + 0.12f});
        for (int k = 0; k < 2; ++k)
            Piece("Stripe", UnitBox(), k ? Color::Bytes(255, 201, 60) : Color::Bytes(230, 40, 60), {0, 0.065f, 0},
                  turntable, {r * 0.96f, 0.01f, 0.22f}, {0, 90.0f * k, 0});
    }
    // Figures stand on the turntable and go round with it; otherwise they ride
    // on the stage beside the object (the object itself turns to a random
    // heading, which would walk them off the belt).
    Transform* standOn = turntable;
    if (turntable == root->transform() && stage) {
        GameObject* spot = GameObject::Create("Figures", stage);
        spot->transform()->SetLocalPosition(root->transform()->LocalPosition());
        standOn = spot->transform();
    }

    if (dress.figures > 0) {
        dirt->isDance = true;
        for (int i = 0; i < dress.figures; ++i) {
            const Vector3 at = StandAt(i, dress.figures, radius);
            GameObject* still = StillFigure(standOn, at, i + dress.dirtColor);
            eng::Animator* dancer = DancingFigure(standOn, at, i + dress.dirtColor);
            if (i == 0) {
                dirt->normalObj = still;
                dirt->animator = dancer;
            } else {
                dirt->additionalNormalObjects.emplace_back(still);
                dirt->additionalAnimators.emplace_back(dancer);
            }
            dirt->multiObjClearPos.push_back(DanceAt(i, dress.figures));
            dirt->skinnedCollisionHelpers.emplace_back(dancer->GetComponent<game::SkinnedCollisionHelper>());
            dirt->createMeshColliderInterval = 0.5f;
        }
    }

    eng::Transform* body = object->obj ? object->obj->transform() : nullptr;
    const float top = object->boxCollider ? object->boxCollider->size.y / std::max(layout.size, 0.01f) : 1.0f;
    if (dress.foamColor && body) {
        dirt->isFoam = true;
        dirt->foamColor = static_cast<game::DirtObject::FoamColor>(*dress.foamColor);
        // The foam cap: bubbles heaped on top that settle and stay, flattening
        // with the body and going with it.
        GameObject* cap = GameObject::Create("Foam", body);
        cap->transform()->SetLocalPosition({0, top, 0});
        auto* ps = cap->AddComponent<eng::ParticleSystem>();
        ps->looping = false;
        ps->duration = 0.6f;
        ps->rateOverTime = 70;
        ps->shape = eng::ParticleShape::Box;
        ps->shapeBoxSize = {0.8f, 0.05f, 0.8f};
        ps->startSpeed = {0.05f, 0.3f};
        ps->startSize = {0.14f, 0.26f};
        ps->startLifetime = 600.0f;
        const Color foam = game::DirtObject::FoamColorOf(*dress.foamColor);
        ps->startColor = eng::ColorRange(foam, Color::White());
        ps->maxParticles = 64;
        ps->material = DropMaterial();
        cap->AddComponent<game::AutoStopParticleSystem>();
        dirt->foamObj = cap;
    }

    if (dress.parade && stage) {
        // The parade rides with the stage across the belt where the object
        // stood, its ducks a little smaller than the backdrop's.
        const Vector3 at = root->transform()->LocalPosition();
        GameObject* parade = BuildDuckParade(stage, {0, 0.02f, at.z}, 0.16f, false, 4);
        auto* move = root->AddComponent<game::ClearMove>();
        move->duckList = parade->GetComponent<game::DuckList>();
        dirt->isMove = true;
        dirt->clearMove = move;
    }

    // The pieces of a dressed object settle on the belt instead of sliding
    // about on it (a falling piece is too fast to be slowed).
    for (auto& ref : object->brokenObjects) {
        eng::Rigidbody* rb = ref.Get();
        if (!rb) continue;
        auto* decay = rb->gameObject()->AddComponent<game::RigidDecay>();
        decay->DECAY_VELOCITY = 1.25f;
        decay->DECAY_INTERVAL = 0.1f;
        decay->DECAY_EFFECTIVE_VELOCITY = 2.5f;
    }

    auto* events = root->AddComponent<DirtObjectEvents>();
    events->crushObject = object;
    events->dirt = dirt;
    events->foamHeight = top * layout.size;
}

}  // namespace content::level
