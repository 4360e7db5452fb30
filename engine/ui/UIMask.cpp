/*
 * Turns the enabled masks into clip rectangles on mesh renderers. Masks enter a shared list in
 * OnEnable and leave it in OnDisable or OnDestroy. ApplyAll first clears the rectangles set last
 * time, then gathers one limit per renderer, and only at the end writes the limits out and
 * remembers their renderers for the next call. A Clip mask contributes its own world rectangle, a
 * Hide mask the strip that VisiblePart leaves outside it.
 */
#include "engine/ui/UIMask.h"

#include <algorithm>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {

std::vector<UIMask*>& Masks() {
    static std::vector<UIMask*> masks;
    return masks;
}

// Renderers whose clip rectangle a mask set on the last application.
std::vector<Ref<MeshRenderer>>& Clipped() {
    static std::vector<Ref<MeshRenderer>> clipped;
    return clipped;
}

void Forget(UIMask* m) {
    auto& v = Masks();
    v.erase(std::remove(v.begin(), v.end(), m), v.end());
}

// Touching edges count as no overlap: x ranges 0..10 and 10..20 give x0 = x1 = 10 and so nullopt.
std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// The empty rectangle matters: SetClipRect(nullopt) is how ApplyAll lifts a limit, so "nothing
// left" needs a value of its own.
Rect ClampedIntersection(const Rect& a, const Rect& b) {
    if (auto r = Intersect(a, b)) return *r;
    return Rect(a.x, a.y, 0, 0);  // nothing left to draw
}

Rect BoundsXY(const MeshRenderer& r) {
    const Bounds b = r.worldBounds();
    const Vector3 lo = b.min(), hi = b.max();
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

}  // namespace

void UIMask::OnEnable() {
    if (std::find(Masks().begin(), Masks().end(), this) == Masks().end()) Masks().push_back(this);
}
void UIMask::OnDisable() { Forget(this); }
void UIMask::OnDestroy() { Forget(this); }

// Transforms two opposite corners and sorts them, so a negative scale still yields a positive
// size. A pivot of (0.5, 0.5) with size 100 x 100 starts from the local corners (-50, -50) and
// (50, 50).
Rect UIMask::WorldRect() const {
    const Vector2 pivot = AnchorPivot(anchor);
    const Vector3 a = transform()->TransformPoint({-pivot.x * size.x, -pivot.y * size.y, 0});
    const Vector3 b = transform()->TransformPoint({(1 - pivot.x) * size.x, (1 - pivot.y) * size.y, 0});
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return Rect(x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0);
}

std::optional<Rect> UIMask::VisiblePart(const Rect& bounds, const Rect& mask) {
    const auto hit = Intersect(bounds, mask);
    if (!hit) return std::nullopt;
    const Rect& i = *hit;
    // For bounds 100 x 20 at the origin and a mask over x 0..30 at full height, the right strip is
    // 70 x 20 and the other three have no area, so Rect(30, 0, 70, 20) is returned.
    const Rect strips[4] = {
        Rect(bounds.x, bounds.y, i.x - bounds.x, bounds.height),               // left of the mask
        Rect(i.xMax(), bounds.y, bounds.xMax() - i.xMax(), bounds.height),     // right
        Rect(bounds.x, bounds.y, bounds.width, i.y - bounds.y),                // below
        Rect(bounds.x, i.yMax(), bounds.width, bounds.yMax() - i.yMax()),      // above
    };
    const Rect* best = nullptr;
    float bestArea = 0;
    for (const Rect& s : strips) {
        const float area = std::max(s.width, 0.0f) * std::max(s.height, 0.0f);
        // The strict comparison lets the earlier strip win a tie and keeps strips without area
        // out, so a null `best` means full cover.
        if (area > bestArea) best = &s, bestArea = area;
    }
    if (!best) return Rect(bounds.x, bounds.y, 0, 0);
    return *best;
}

const std::vector<MeshRenderer*>& UIMask::RenderersUnder(const GameObject* root) {
    const uint64_t now = Transform::HierarchyStamp();
    // The root is compared as well as the stamp because `scope` can be reassigned while the
    // hierarchy stays unchanged.
    if (found_.stamp != now || found_.root != root) {
        root->GetComponentsInChildren<MeshRenderer>(found_.renderers);
        found_.stamp = now;
        found_.root = root;
    }
    return found_.renderers;
}

void UIMask::ApplyAll() {
    // Without this a renderer that no mask reaches any more would keep its old rectangle.
    for (const Ref<MeshRenderer>& r : Clipped())
        if (r) r->SetClipRect(std::nullopt);
    Clipped().clear();

    // Every frame: the list lives on so that applying the masks allocates nothing.
    // A renderer under several masks keeps what all of them leave, taken in the
    // masks' order: its first limit gets a place in the list, later ones narrow it.
    struct Limit {
        MeshRenderer* renderer;
        Rect rect;
    };
    static std::vector<Limit> limits;
    static uint64_t pass = 0;
    limits.clear();
    // A new pass number outdates the marks of earlier passes without visiting the renderers.
    ++pass;
    const auto limit = [](MeshRenderer* r, const Rect& rect) {
        if (r->maskPass_ == pass) {
            Rect& kept = limits[r->maskSlot_].rect;
            // maskSlot_ is an index because push_back may move the elements. Limits over x 0..100
            // and then 50..150 leave 50..100.
            kept = ClampedIntersection(kept, rect);
            return;
        }
        r->maskPass_ = pass;
        r->maskSlot_ = limits.size();
        limits.push_back({r, rect});
    };
    for (UIMask* m : Masks()) {
        if (!m->isActiveAndEnabled()) continue;
        const Rect rect = m->WorldRect();
        GameObject* own = m->gameObject();
        if (m->mode == Mode::Clip) {
            for (MeshRenderer* r : m->RenderersUnder(own)) limit(r, rect);
            continue;
        }
        Transform* scope = m->scope.Get();
        if (!scope) {
            Transform* parent = m->transform()->Parent();
            scope = parent ? (parent->Parent() ? parent->Parent() : parent) : nullptr;
        }
        // A mask with neither a scope nor a parent acts on nothing.
        if (!scope) continue;
        const float depth = m->transform()->Position().z;
        for (MeshRenderer* r : m->RenderersUnder(scope->gameObject())) {
            if (r->transform()->IsChildOf(m->transform()) || r->transform() == m->transform()) continue;
            if (r->transform()->Position().z < depth - 1e-4f) continue;  // in front of the mask
            if (auto visible = VisiblePart(BoundsXY(*r), rect)) limit(r, *visible);
        }
    }
    // Done after the mask loop, since a later mask may still narrow a limit.
    for (const Limit& l : limits) {
        l.renderer->SetClipRect(l.rect);
        Clipped().emplace_back(l.renderer);
    }
}

}  // namespace eng
