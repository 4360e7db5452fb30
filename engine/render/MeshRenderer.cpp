#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace eng {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> all;
    return all;
}
}  // namespace

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      Colored(other),
      mesh(other.mesh),
      sharedMaterial(other.sharedMaterial),
      sortingOrder(other.sortingOrder),
      clipRect_(other.clipRect_) {}

MeshRenderer::~MeshRenderer() {
    if (listed_) {
        auto& v = Registry();
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Registry(); }

void MeshRenderer::OnEnable() {
    if (!listed_) {
        Registry().push_back(this);
        listed_ = true;
    }
}

void MeshRenderer::OnDisable() {
    if (listed_) {
        auto& v = Registry();
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        listed_ = false;
    }
}

void MeshRenderer::OnDestroy() { OnDisable(); }

std::shared_ptr<Material> MeshRenderer::material() {
    if (!ownsMaterial_) {
        sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : Material::Create();
        ownsMaterial_ = true;
    }
    return sharedMaterial;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    sharedMaterial = std::move(m);
    ownsMaterial_ = false;
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh || !transform()) return {};
    const Bounds& b = mesh->bounds();
    const Matrix4& m = transform()->LocalToWorldMatrix();
    // The box around a transformed box: the centre moves, the extents add up
    // along each world axis by the absolute rotation-scale terms.
    const Vector3 c = Vector3(m * Vector4(b.center, 1.0f));
    Vector3 e(0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e[i] += std::fabs(m[j][i]) * b.extents[j];
    return {c, e};
}

Color MeshRenderer::GetColor() const { return sharedMaterial ? sharedMaterial->color : Color::White(); }

void MeshRenderer::SetColor(const Color& c) { material()->color = c; }

}  // namespace eng
