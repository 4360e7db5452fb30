/*
 * Builds the shop's simple scenery pieces from three unit meshes and a cache of flat colours.
 * Shape scales a mesh to the wanted size and paints it, Block and Wall build on Shape, while Zone
 * and Effect start from a bare Group. None of these builders sets the layer, so OnShopLayer has to
 * run over the finished tree.
 */
#include "content/carwash/ShopShapes.h"

#include <map>
#include <tuple>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

namespace content::carwash {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;

std::shared_ptr<eng::Mesh> UnitBox() {
    static auto m = eng::Mesh::Box({1, 1, 1});
    return m;
}
std::shared_ptr<eng::Mesh> UnitCylinder() {
    static auto m = eng::Mesh::Cylinder(0.5f, 1.0f, 20);
    return m;
}
std::shared_ptr<eng::Mesh> UnitSphere() {
    static auto m = eng::Mesh::Sphere(0.5f, 10, 16);
    return m;
}

// The key cuts each channel to a whole number of 255ths, so 0.5 and 0.499 both give 127 and share
// whichever colour was asked for first. Recolouring a returned material recolours every object
// that wears it.
std::shared_ptr<eng::Material> Paint(const Color& c, eng::Material::Shader shader) {
    static std::map<std::tuple<int, int, int, int, int>, std::shared_ptr<eng::Material>> cache;
    const auto key = std::make_tuple(static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255),
                                     static_cast<int>(c.a * 255), static_cast<int>(shader));
    auto& m = cache[key];
    if (!m) {
        m = eng::Material::Create(shader, c);
        m->name = "shop_paint";
    }
    return m;
}

Color Shade(const Color& c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

GameObject* Group(const char* name, Vector3 pos, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    return go;
}

GameObject* Shape(const char* name, std::shared_ptr<eng::Mesh> mesh, Vector3 size, Vector3 pos, const Color& c,
                  Transform* parent) {
    GameObject* go = Group(name, pos, parent);
    // The mesh is expected to be one unit across, so the scale is the full size; anything parented
    // to this object is stretched too.
    go->transform()->SetLocalScale(size);
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterial = Paint(c);
    return go;
}

GameObject* Block(const char* name, Vector3 size, Vector3 pos, const Color& c, Transform* parent) {
    return Shape(name, UnitBox(), size, pos, c, parent);
}

GameObject* Wall(const char* name, Vector3 size, Vector3 pos, const Color& c, Transform* parent) {
    GameObject* go = Block(name, size, pos, c, parent);
    go->AddComponent<eng::BoxCollider>();  // a unit box, scaled with its object
    return go;
}

GameObject* Zone(const char* name, const char* tag, Vector3 size, Vector3 pos, Transform* parent) {
    GameObject* go = Group(name, pos, parent);
    go->SetTag(tag);
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    // The size goes on the collider rather than the scale, so children keep their own proportions.
    box->size = size;
    return go;
}

eng::ParticleSystem* Effect(const char* name, Vector3 pos, Transform* parent) {
    GameObject* go = Group(name, pos, parent);
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->playOnAwake = false;
    ps->simulationSpace = eng::ParticleSimulationSpace::World;
    ps->fadeOut = true;
    return ps;
}

void OnShopLayer(GameObject* root) {
    if (!root) return;
    // Interface objects keep their layer, but the walk still goes on to their children.
    if (root->layer() != eng::Layer::UI) root->SetLayer(kShopLayer);
    for (Transform* child : root->transform()->Children()) OnShopLayer(child->gameObject());
}

}  // namespace content::carwash
