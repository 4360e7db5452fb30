// The base of every drawn interface piece (sprites, text meshes, labels): a mesh
// renderer whose dynamic mesh it rebuilds on the CPU whenever one of its
// properties changes. Rebuilds are lazy: a change marks the widget dirty and the
// geometry is made once, before the frame is drawn (CommitAll, run by the
// interface's render step) or when someone asks for the bounds.
//
// A widget's tint is its vertex colour, so widgets that share an atlas share one
// material; the material's own colour still multiplies (TextColor sets it).
// Widgets live on the "UI" layer: one created on the Default layer moves there.
// Drawing order among interface pieces: higher sortingOrder draws later.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/SpriteGeometry.h"

namespace eng {

class UIWidget : public MeshRenderer {
public:
    UIWidget();
    UIWidget(const UIWidget& other);  // a copy gets its own mesh
    ~UIWidget() override;

    Color GetColor() const override { return color_; }
    void SetColor(const Color& color) override;
    float alpha() const { return color_.a; }
    void SetAlpha(float a);

    // Builds the geometry now if anything changed.
    void Commit();
    bool IsDirty() const { return dirty_; }
    // The mesh bounds in local units (after a commit).
    Bounds GetBounds();
    // The same around the moved mesh, in world units.
    Bounds GetWorldBounds();

    // Rebuilds every dirty widget that is enabled; the interface render step
    // calls it once per frame before anything is drawn.
    static void CommitAll();
    static const std::vector<UIWidget*>& All();
    // Something outside the widgets changed that may leave some stale (a
    // glyph atlas grew): the next CommitAll looks at every widget.
    static void NoteStale() { anyPending_ = true; }

    // How many rebuilds this widget has made (benchmarks and tests read it).
    uint64_t BuildCount() const { return builds_; }

protected:
    void MarkDirty() {
        dirty_ = true;
        anyPending_ = true;
    }
    // Sets a property and marks the widget dirty when the value really changed.
    template <class T, class V>
    void Change(T& field, V&& value) {
        if (field == value) return;
        field = std::forward<V>(value);
        MarkDirty();
    }
    // Fills `out` with this widget's quads (local units, colours included).
    virtual void Build(UIMeshData& out) = 0;
    // True when the geometry is stale for a reason outside the widget (a glyph
    // atlas that grew).
    virtual bool Stale() const { return false; }
    // The material the widget draws with; when this renderer has its own copy
    // only that copy's texture follows.
    void UseMaterial(const std::shared_ptr<Material>& shared);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Color color_ = Color::White();

private:
    void Unlist();
    UIMeshData scratch_;
    bool dirty_ = true;
    // A widget was marked dirty or enabled, or NoteStale was called, since the
    // last CommitAll: most frames change no widget, and then there is no need
    // to ask them all.
    static inline bool anyPending_ = true;
    bool listed_ = false;
    uint64_t builds_ = 0;
};

}  // namespace eng
