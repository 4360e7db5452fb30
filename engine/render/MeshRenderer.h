// Draws a mesh with a material at its object's transform. The camera draws it
// when the object's layer is in the camera's culling mask.
//
// sharedMaterial is the material as given (often shared by many renderers);
// material() answers this renderer's own copy, made on first use, so that
// tinting one crate does not tint them all. GetColor/SetColor act on that copy,
// which makes a mesh renderer something colour tweens can drive.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Colored.h"
#include "engine/scene/Component.h"

namespace eng {

class Camera;

class MeshRenderer : public Component, public Colored {
public:
    MeshRenderer() = default;
    // A copy (Instantiate) shares the source's current material; its own first
    // material() call makes it a copy of its own. The before-draw hook is not
    // copied: it belongs to whoever set it on the original.
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;
    // Among transparent renderers of one render queue, higher draws later.
    int sortingOrder = 0;

    // This renderer's own material: a copy of sharedMaterial made on first use
    // (a Lit white one when there is none), then kept in sharedMaterial.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> m);
    bool HasOwnMaterial() const { return ownsMaterial_; }

    // A clip rectangle in the world XY plane (interface masks): only the part of
    // the mesh inside it is drawn. The drawing camera turns it into a scissor box.
    void SetClipRect(std::optional<Rect> rect) { clipRect_ = rect; }
    const std::optional<Rect>& clipRect() const { return clipRect_; }

    // Called by each camera just before it draws this renderer (shader values
    // that depend on the drawing camera). Set it from a behaviour of this object.
    std::function<void(MeshRenderer&, const Camera&)> onWillRenderObject;

    // The mesh bounds in world space (an axis-aligned box around the moved mesh).
    Bounds worldBounds() const;

    Color GetColor() const override;
    void SetColor(const Color& color) override;

    // Every enabled renderer on an active object, in the order they were enabled.
    static const std::vector<MeshRenderer*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UIMask;
    void Unlist();
    static void CloseGaps();
    std::optional<Rect> clipRect_;
    // The masks' pass that last limited this renderer and where its limit is
    // in that pass's list (UIMask::ApplyAll gathers each renderer's once).
    uint64_t maskPass_ = 0;
    size_t maskSlot_ = 0;
    bool ownsMaterial_ = false;
    bool listed_ = false;
    size_t listSlot_ = 0;  // where in the registry, while listed
};

}  // namespace eng
