#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace eng {

namespace {
// The renderers in the order they were enabled. Whole screens switch on and off
// at once, so a renderer that leaves only clears its slot; the list closes up
// (keeping the order) when it is read or when half of it is gaps.
struct RendererList {
    std::vector<MeshRenderer*> slots;
    size_t gaps = 0;
};

RendererList& Registry() {
    static RendererList list;
    return list;
}
}  // namespace

void MeshRenderer::CloseGaps() {
    RendererList& list = Registry();
    if (list.gaps == 0) return;
    size_t kept = 0;
    for (MeshRenderer* r : list.slots)
        if (r) {
            r->listSlot_ = kept;
            list.slots[kept++] = r;
        }
    list.slots.resize(kept);
    list.gaps = 0;
}

void MeshRenderer::Unlist() {
    if (!listed_) return;
    RendererList& list = Registry();
    list.slots[listSlot_] = nullptr;
    listed_ = false;
    if (++list.gaps > 64 && list.gaps * 2 > list.slots.size()) CloseGaps();
}

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      Colored(other),
      mesh(other.mesh),
      sharedMaterial(other.sharedMaterial),
      sortingOrder(other.sortingOrder),
      clipRect_(other.clipRect_) {}

MeshRenderer::~MeshRenderer() { Unlist(); }

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    CloseGaps();
    return Registry().slots;
}

void MeshRenderer::OnEnable() {
    if (!listed_) {
        RendererList& list = Registry();
        listSlot_ = list.slots.size();
        list.slots.push_back(this);
        listed_ = true;
    }
}

void MeshRenderer::OnDisable() { Unlist(); }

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
