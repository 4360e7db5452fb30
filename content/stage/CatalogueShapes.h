// Building blocks of the crusher and backdrop models: primitive parts with a
// flat bright colour, and the few meshes the engine has no builder for (cones,
// rings, gems, wedges), made from points. Meshes are shared: every part of one
// shape and size draws the same mesh.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

namespace content::stage {

// Unit shapes, scaled by the parts that use them.
std::shared_ptr<eng::Mesh> UnitBox();
std::shared_ptr<eng::Mesh> UnitSphere();        // diameter 1
std::shared_ptr<eng::Mesh> UnitCylinder();      // diameter 1, height 1, along Y
std::shared_ptr<eng::Mesh> UnitCone();          // base diameter 1 at y = 0, apex at y = 1
std::shared_ptr<eng::Mesh> Ring(float radius, float thickness);  // a torus around Y
std::shared_ptr<eng::Mesh> Gem();               // a cut stone, about 1 across, table up
// A prism of an outline in XY, `depth` along Z (cached by `key`).
std::shared_ptr<eng::Mesh> Prism(const std::string& key, const std::vector<eng::Vector2>& outline, float depth);

// One coloured part under `parent`. `scale` sizes the unit meshes.
eng::GameObject* Part(const char* name, const std::shared_ptr<eng::Mesh>& mesh, eng::Color color, eng::Vector3 pos,
                      eng::Transform* parent, eng::Vector3 scale = {1, 1, 1}, eng::Vector3 euler = {0, 0, 0},
                      eng::Material::Shader shader = eng::Material::Shader::Lit);
// A rotation that turns +Y onto `dir`.
eng::Quaternion TurnUpTo(eng::Vector3 dir);
// A cylinder or cone part running from `a` to `b`.
eng::GameObject* Beam(const char* name, const std::shared_ptr<eng::Mesh>& mesh, eng::Color color, eng::Vector3 a,
                      eng::Vector3 b, float diameter, eng::Transform* parent);

eng::Color Shade(eng::Color c, float k);  // towards black by k
eng::Color Tint(eng::Color c, float k);   // towards white by k

}  // namespace content::stage
