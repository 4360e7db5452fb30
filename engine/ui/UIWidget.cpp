/*
 * Keeps each widget's mesh in step with its properties. Setters mark the widget dirty and raise
 * the shared anyPending_ flag; CommitAll returns at once while that flag is down, and otherwise
 * has Commit rebuild the listed widgets that are dirty or stale. Widgets are listed from OnEnable
 * until they are disabled or destroyed.
 */
#include "engine/ui/UIWidget.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

namespace eng {

namespace {
std::vector<UIWidget*>& Registry() {
    static std::vector<UIWidget*> all;
    return all;
}
}  // namespace

UIWidget::UIWidget() {
    mesh = Mesh::Create("UIWidget");
    mesh->MarkDynamic();
}

// Of this class's own fields only color_ is carried over; the others take their defaults, so the
// copy starts dirty and unlisted.
UIWidget::UIWidget(const UIWidget& other) : MeshRenderer(other), color_(other.color_) {
    mesh = Mesh::Create(other.mesh ? other.mesh->name : "UIWidget");
    mesh->MarkDynamic();
}

UIWidget::~UIWidget() { Unlist(); }

void UIWidget::Awake() {
    if (GameObject* go = gameObject(); go && go->layer() == Layer::Default) go->SetLayer(Layer::UI);
}

void UIWidget::OnEnable() {
    MeshRenderer::OnEnable();
    if (!listed_) {
        Registry().push_back(this);
        listed_ = true;
    }
    // Raised on each enable, because a widget changed while disabled stays dirty although a
    // CommitAll may have lowered the flag since.
    anyPending_ = true;
}

void UIWidget::OnDisable() {
    MeshRenderer::OnDisable();
    Unlist();
}

void UIWidget::OnDestroy() {
    MeshRenderer::OnDestroy();
    Unlist();
}

void UIWidget::Unlist() {
    // OnDisable, OnDestroy and the destructor may all come here for one widget; only the first
    // call has work to do.
    if (!listed_) return;
    auto& v = Registry();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    listed_ = false;
}

const std::vector<UIWidget*>& UIWidget::All() { return Registry(); }

void UIWidget::SetColor(const Color& c) {
    if (c == color_) return;
    color_ = c;
    MarkDirty();
}

void UIWidget::SetAlpha(float a) {
    Color c = color_;
    c.a = a;
    SetColor(c);
}

void UIWidget::UseMaterial(const std::shared_ptr<Material>& shared) {
    if (HasOwnMaterial()) {
        if (sharedMaterial && shared) sharedMaterial->mainTexture = shared->mainTexture;
        return;
    }
    sharedMaterial = shared;
}

void UIWidget::Commit() {
    if (!dirty_ && !Stale()) return;
    // Lowered before Build, so a change made during the build leaves the widget dirty for the next
    // commit.
    dirty_ = false;
    scratch_.Clear();
    Build(scratch_);
    // The mesh takes copies; the scratch buffers keep their capacity for the next rebuild.
    mesh->SetVertices(scratch_.vertices);
    mesh->SetUVs(scratch_.uvs);
    mesh->SetColors(scratch_.colors);
    mesh->SetTriangles(scratch_.triangles);
    ++builds_;
}

Bounds UIWidget::GetBounds() {
    Commit();
    return mesh->bounds();
}

Bounds UIWidget::GetWorldBounds() {
    Commit();
    return worldBounds();
}

void UIWidget::CommitAll() {
    if (!anyPending_) return;
    // What turns pending while these rebuild waits for the next frame, as before.
    anyPending_ = false;
    // A rebuild never enables or disables widgets, so the list holds still.
    for (UIWidget* w : Registry()) w->Commit();
}

}  // namespace eng
