/*
 * Makes the parts of the mini-game playfields: solid shapes, quads laid on the ground, small
 * textures filled pixel by pixel, and the camera that looks at them. FrameField comes first and
 * wires the camera, anchor and burst into the game; scenery and object kinds are added next, and
 * FinishField comes last to put the whole field on one layer. That layer ties the parts together,
 * since the field camera draws nothing else.
 */
#include "content/minigame/FieldParts.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "content/ui/Widgets.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/SpriteCollection.h"

namespace content::minigame {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;
using eng::Vector3;

namespace {

// Expects four bytes per pixel, w * h * 4 in all; only the raw pointer is passed on, so the
// vector's size has to be right already.
std::shared_ptr<eng::Texture2D> FromPixels(int w, int h, const std::vector<uint8_t>& px, const char* name) {
    auto t = eng::Texture2D::FromPixels(w, h, px.data());
    t->name = name;
    return t;
}

// The index counts pixels, not bytes. Clamping comes before the cast because a float outside the
// byte's range has no defined result: 1.2 becomes 255, and 0.5 is cut from 127.5 to 127.
void Put(std::vector<uint8_t>& px, int i, Color c) {
    px[i * 4 + 0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
    px[i * 4 + 1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
    px[i * 4 + 2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
    px[i * 4 + 3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255);
}

}  // namespace

// Each call makes a material for this object, so Flat and FlatSprite can put a texture on it
// afterwards without changing other objects.
GameObject* Solid(const char* name, std::shared_ptr<eng::Mesh> mesh, Vector3 pos, Color colour, Transform* parent,
                  eng::Material::Shader shader) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(kMiniGameLayer);
    go->transform()->SetLocalPosition(pos);
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterial = eng::Material::Create(shader, colour);
    r->sharedMaterial->name = name;
    return go;
}

GameObject* Flat(const char* name, Vector2 size, Vector3 pos, Color colour, Transform* parent,
                 std::shared_ptr<eng::Texture2D> texture, bool transparent) {
    const auto shader = transparent ? eng::Material::Shader::UnlitTransparent : eng::Material::Shader::Unlit;
    GameObject* go = Solid(name, eng::Mesh::Quad(1, 1), pos, colour, parent, shader);
    // The quad faces -z; a quarter turn about x lays it face up, its v along z.
    go->transform()->SetLocalEulerAngles({90, 0, 0});
    // After the quarter turn the quad's own y runs along the ground's z, so a size of {3, 2}
    // covers 3 along x and 2 along z.
    go->transform()->SetLocalScale({size.x, size.y, 1});
    go->GetComponent<eng::MeshRenderer>()->sharedMaterial->mainTexture = std::move(texture);
    return go;
}

// Replaces the object's rotation but leaves its position and scale alone, so the caller's scale
// still sets the size. It adds a renderer, so the object shouldn't have one yet.
eng::MeshRenderer* FlatLook(GameObject* go, Color colour, bool transparent) {
    go->SetLayer(kMiniGameLayer);
    go->transform()->SetLocalEulerAngles({90, 0, 0});
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->mesh = eng::Mesh::Quad(1, 1);
    r->sharedMaterial = eng::Material::Create(
        transparent ? eng::Material::Shader::UnlitTransparent : eng::Material::Shader::Unlit, colour);
    r->sharedMaterial->name = go->name();
    return r;
}

GameObject* FlatSprite(const char* name, const std::string& sprite, float width, Vector3 pos, Transform* parent) {
    auto atlas = content::ui::AtlasOf(sprite);
    const int id = atlas ? atlas->GetSpriteIdByName(sprite) : -1;
    const eng::SpriteDefinition* def = atlas ? atlas->GetSprite(id) : nullptr;
    // Keeps the picture's proportions: a sprite 200 wide and 100 high, laid 2 across, is 1 deep.
    // Without an atlas, a definition or a positive width the aspect is 1, which also avoids
    // dividing by zero.
    const float aspect = def && def->width > 0 ? static_cast<float>(def->height) / def->width : 1.0f;
    GameObject* go = Flat(name, {width, width * aspect}, pos, Color::White(), parent, nullptr, true);
    auto* r = go->GetComponent<eng::MeshRenderer>();
    if (def) {
        r->sharedMaterial->mainTexture = atlas->texture();
        // Maps the quad's 0 to 1 onto the sprite's rectangle in the atlas. With uvMin 0.25 and
        // uvMax 0.5, scale and offset are both 0.25, so u = 1 reads 0.25 + 0.25 = 0.5.
        r->sharedMaterial->mainTextureScale = def->uvMax - def->uvMin;
        r->sharedMaterial->mainTextureOffset = def->uvMin;
    }
    return go;
}

// Makes n pairs of stripes, one texel each, starting with b: n = 3 gives b a b a b a. With across
// set they stack along v, otherwise along u. Point filtering keeps the edges hard when the few
// texels are stretched.
std::shared_ptr<eng::Texture2D> Stripes(int n, Color a, Color b, bool across) {
    const int w = across ? 1 : n * 2, h = across ? n * 2 : 1;
    std::vector<uint8_t> px(4 * w * h);
    for (int i = 0; i < w * h; ++i) Put(px, i, (i / 1) % 2 ? a : b);
    auto t = FromPixels(w, h, px, "stripes");
    t->filterMode = eng::FilterMode::Point;
    return t;
}

// One texel per square, with b in the corner at (0, 0) and wherever x + y is even.
std::shared_ptr<eng::Texture2D> Checks(int cols, int rows, Color a, Color b) {
    std::vector<uint8_t> px(4 * cols * rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) Put(px, y * cols + x, (x + y) % 2 ? a : b);
    auto t = FromPixels(cols, rows, px, "checks");
    t->filterMode = eng::FilterMode::Point;
    return t;
}

std::shared_ptr<eng::Texture2D> Speckled(int size, Color base, Color speck, float density, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0, 1);
    std::vector<uint8_t> px(4 * size * size);
    for (int i = 0; i < size * size; ++i) {
        const float k = u(rng);
        // A pixel below the density is blended at least halfway to the speck colour; the others
        // darken by up to 8 percent, so the ground isn't one flat tone. A density of 0.1 marks
        // about one pixel in ten.
        Color c = k < density ? eng::Lerp(base, speck, 0.5f + 0.5f * u(rng)) : eng::Lerp(base, base * 0.92f, u(rng));
        c.a = 1;
        Put(px, i, c);
    }
    auto t = FromPixels(size, size, px, "speckled");
    t->wrapMode = eng::TextureWrapMode::Repeat;
    return t;
}

eng::ParticleSystem* DoneBurst(Transform* parent, Color colour) {
    GameObject* go = GameObject::Create("DoneBurst", parent);
    go->SetLayer(kMiniGameLayer);
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.2f;
    ps->rateOverTime = 0;
    // With no steady rate and no looping, these 18 particles at time zero are all that one play
    // gives.
    ps->bursts = {{0.0f, 18}};
    ps->shape = eng::ParticleShape::Sphere;
    ps->shapeRadius = 0.2f;
    ps->startSpeed = {1.5f, 3.5f};
    ps->startLifetime = {0.35f, 0.6f};
    ps->startSize = {0.12f, 0.26f};
    ps->startColor = eng::ColorRange(colour, Color::White());
    ps->gravityModifier = 0.3f;
    ps->drag = 2.0f;
    ps->fadeOut = true;
    ps->endSizeScale = 0.3f;
    // World space leaves sparkles already in flight where they are when the system is moved to
    // another spot.
    ps->simulationSpace = eng::ParticleSimulationSpace::World;
    return ps;
}

// Walks the tree depth first; a null object ends the walk, so an unset root is harmless.
void OnFieldLayer(GameObject* go) {
    if (!go) return;
    go->SetLayer(kMiniGameLayer);
    for (Transform* child : go->transform()->Children()) OnFieldLayer(child->gameObject());
}

// Call it last, since objects added later keep the layer they have. Templates aren't under the
// field's root, so they are walked separately.
void FinishField(game::MiniGameBase* game) {
    OnFieldLayer(game->rootObj.Get());
    for (auto& t : game->objectTemplates)
        if (t) OnFieldLayer(t->gameObject());
}

// Templates are appended, so the order of the calls decides each kind's index.
void RegisterKind(game::MiniGameBase* game, game::MiniGameObjectBase* tmpl) {
    game->objectTemplates.emplace_back(tmpl);
    tmpl->meshRenderer = tmpl->gameObject()->GetComponentInChildren<eng::MeshRenderer>(true);
}

// The game's rootObj must be set before the call, as NewField does. The eye and the target must
// differ, because their difference is normalized.
FieldFrame FrameField(game::MiniGameBase* game, const TypeEntry& entry, const FieldView& view) {
    FieldFrame f;
    GameObject* root = game->rootObj.Get();
    root->SetLayer(kMiniGameLayer);
    root->transform()->SetPosition(kFieldOrigin);
    f.root = root->transform();
    GameObject* anchor = GameObject::Create("ObjectCreateAnchor", f.root);
    f.anchor = anchor->transform();

    GameObject* camGo = GameObject::Create("FieldCamera", f.root);
    camGo->transform()->SetLocalPosition(view.eye);
    const Vector3 d = glm::normalize(view.target - view.eye);
    // A downward view has a negative d.y and so a positive pitch: the default eye straight above
    // gives 90 degrees. The clamp stops rounding from pushing asin out of its range.
    const float pitch = std::asin(std::clamp(-d.y, -1.0f, 1.0f)) * eng::Mathf::Rad2Deg;
    // Looking straight down leaves no heading, only rounding noise, so yaw is fixed at 0.
    const float yaw = std::fabs(d.x) + std::fabs(d.z) > 1e-5f ? std::atan2(d.x, d.z) * eng::Mathf::Rad2Deg : 0.0f;
    camGo->transform()->SetLocalEulerAngles({pitch, yaw, 0});
    auto* cam = camGo->AddComponent<eng::Camera>();
    cam->fieldOfView = view.fov;
    cam->backgroundColor = view.sky;
    // Below the interface camera's 10, so the controls are drawn over the field.
    cam->depth = 5;
    cam->cullingMask = 1u << kMiniGameLayer;
    cam->farClipPlane = 200;
    f.camera = cam;

    game->camera = cam;
    game->objectCreateAnchor = anchor;
    game->title = entry.title;
    game->guide = entry.guide;
    game->createObjectNum = entry.objects;
    game->fitWidth = view.fitWidth;
    game->fitDistance = glm::length(view.target - view.eye);
    game->doneEffect = DoneBurst(f.root, Color::Bytes(255, 240, 140));
    return f;
}

}  // namespace content::minigame
