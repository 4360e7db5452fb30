// The shop's scenery is made of a few primitives in flat bright colours: these
// builders place them on the floor plan. Meshes and materials are shared by
// every object that wears the same shape and colour.
#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace content::carwash {

// The layer every object of the 3D shop lives on: the shop camera draws only it,
// the stage's camera never, and its bodies meet nothing of the stage or the interface.
inline constexpr int kShopLayer = 12;

std::shared_ptr<eng::Mesh> UnitBox();
std::shared_ptr<eng::Mesh> UnitCylinder();
std::shared_ptr<eng::Mesh> UnitSphere();
std::shared_ptr<eng::Material> Paint(const eng::Color& c, eng::Material::Shader shader = eng::Material::Shader::Lit);
eng::Color Shade(const eng::Color& c, float k);

// An empty object at a local position.
eng::GameObject* Group(const char* name, eng::Vector3 pos, eng::Transform* parent);
// A shape of the given full size (a unit mesh scaled by its object).
eng::GameObject* Shape(const char* name, std::shared_ptr<eng::Mesh> mesh, eng::Vector3 size, eng::Vector3 pos,
                       const eng::Color& c, eng::Transform* parent);
eng::GameObject* Block(const char* name, eng::Vector3 size, eng::Vector3 pos, const eng::Color& c, eng::Transform* parent);
// A block that stops the character (a static box collider of its size).
eng::GameObject* Wall(const char* name, eng::Vector3 size, eng::Vector3 pos, const eng::Color& c, eng::Transform* parent);
// An invisible trigger box standing on the floor, named and tagged.
eng::GameObject* Zone(const char* name, const char* tag, eng::Vector3 size, eng::Vector3 pos, eng::Transform* parent);

// A particle effect that waits to be played, its particles left behind in the world.
eng::ParticleSystem* Effect(const char* name, eng::Vector3 pos, eng::Transform* parent);

// Puts a whole subtree on the shop's layer.
void OnShopLayer(eng::GameObject* root);

}  // namespace content::carwash
