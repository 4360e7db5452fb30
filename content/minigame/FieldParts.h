// The building blocks of the mini-game playfields: every field is a flat stage
// of primitives and flat pictures on its own layer, seen by its own camera, at
// one spot of the world far from the main stage and the interface.
#pragma once

#include <memory>
#include <string>

#include "content/minigame/MiniGameData.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

#include "game/minigame/MiniGameBase.h"

namespace eng {
class Camera;
class MeshRenderer;
class ParticleSystem;
}  // namespace eng

namespace content::minigame {

// The layer every playfield object is on: only the playfield cameras see it.
inline constexpr int kMiniGameLayer = 9;
// Where the playfields stand in the world.
inline constexpr eng::Vector3 kFieldOrigin{-2000, 0, 0};

// A solid primitive (lit unless told), placed under `parent`.
eng::GameObject* Solid(const char* name, std::shared_ptr<eng::Mesh> mesh, eng::Vector3 pos, eng::Color colour,
                       eng::Transform* parent, eng::Material::Shader shader = eng::Material::Shader::Lit);
// A flat rectangle lying on the ground (facing up), `size` along x and z.
eng::GameObject* Flat(const char* name, eng::Vector2 size, eng::Vector3 pos, eng::Color colour, eng::Transform* parent,
                      std::shared_ptr<eng::Texture2D> texture = nullptr, bool transparent = false);
// Gives an existing object the look of a flat rectangle (unit size: its scale
// sets the size), e.g. a template's own object.
eng::MeshRenderer* FlatLook(eng::GameObject* go, eng::Color colour, bool transparent);
// A flat picture of the interface atlas lying on the ground, `width` across.
eng::GameObject* FlatSprite(const char* name, const std::string& sprite, float width, eng::Vector3 pos,
                            eng::Transform* parent);

// Textures made in code, rows bottom first.
std::shared_ptr<eng::Texture2D> Stripes(int n, eng::Color a, eng::Color b, bool across);
std::shared_ptr<eng::Texture2D> Checks(int cols, int rows, eng::Color a, eng::Color b);
// Soft speckles of `speck` over `base`, seeded so every build looks the same.
std::shared_ptr<eng::Texture2D> Speckled(int size, eng::Color base, eng::Color speck, float density, uint32_t seed);

// The done burst of a field: a puff of sparkles at the object's spot.
eng::ParticleSystem* DoneBurst(eng::Transform* parent, eng::Color colour);

// Finishes a field: every object of its root and of its templates on the
// playfield layer.
void FinishField(game::MiniGameBase* game);

// The field of one type: the game on a holder beside the screen's root (so it
// wakes with the scene and hides its field at once), its field root under the
// screen's root at kFieldOrigin, the spawn anchor, the camera (looking at
// `target` from `eye`) and the done burst, wired to the game with the entry's
// words and counts.
struct FieldFrame {
    eng::Transform* root = nullptr;
    eng::Transform* anchor = nullptr;
    eng::Camera* camera = nullptr;
};
struct FieldView {
    eng::Vector3 eye{0, 14, 0};
    eng::Vector3 target{0, 0, 0};
    float fov = 48;
    eng::Color sky = eng::Color::Bytes(200, 230, 255);
    // Field units that stay in view across the screen.
    float fitWidth = 6.6f;
};
FieldFrame FrameField(game::MiniGameBase* game, const TypeEntry& entry, const FieldView& view);
template <class T>
T* NewField(eng::Transform* screenRoot, const TypeEntry& entry, const FieldView& view, FieldFrame* frame) {
    eng::GameObject* holder = eng::GameObject::Create(entry.type, screenRoot->Parent());
    T* game = holder->AddComponent<T>();
    game->rootObj = eng::GameObject::Create(entry.type + "Field", screenRoot);
    *frame = FrameField(game, entry, view);
    return game;
}

// Puts a whole tree on the playfield layer (done for every field and template).
void OnFieldLayer(eng::GameObject* go);
// Appends a template to the game's kinds, with its copies from the entry.
void RegisterKind(game::MiniGameBase* game, game::MiniGameObjectBase* tmpl);

// A template (kept out of play) carrying object component T, registered with
// the game as its next kind; the caller adds its look under the answer.
template <class T>
T* AddKind(game::MiniGameBase* game, const char* name) {
    eng::GameObject* go = eng::GameObject::CreatePrefab(name);
    T* object = go->AddComponent<T>();
    object->obj = go;
    RegisterKind(game, object);
    return object;
}

}  // namespace content::minigame
