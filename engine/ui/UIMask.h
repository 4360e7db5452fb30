// Interface masks: a rectangle (size, anchored at the object, scaled with it)
// in the world XY plane that limits where other renderers draw.
//
//   Hide (the toolkit's mask): renderers at the mask's depth or behind it
//        (larger z, further from the interface camera) are hidden inside the
//        rectangle. A progress bar shows its filled share by sliding such a
//        mask over the rest. It acts on the renderers under `scope` (empty: the
//        mask's grandparent, or its parent when it has none), never on its own
//        children. Renderers in front of it (smaller z) are untouched.
//   Clip: the renderers under the mask are drawn only inside the rectangle (a
//        scrolling list in a window).
//
// Both work through the renderers' clip rectangles, which the camera turns into
// scissor boxes, so what stays visible of a hidden renderer must be one
// rectangle: a mask that covers a renderer across its full height or width
// (the bar case) is exact; one in the middle of a renderer keeps the largest
// visible strip. Masks are applied once per frame, just before drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/SpriteGeometry.h"

namespace eng {

class GameObject;
class MeshRenderer;
class Transform;

class UIMask : public Component {
public:
    enum class Mode { Hide, Clip };

    Mode mode = Mode::Hide;
    Vector2 size{100, 100};
    Anchor anchor = Anchor::MiddleCenter;
    Ref<Transform> scope;

    // The rectangle in world XY.
    Rect WorldRect() const;

    // Sets the clip rectangles of every renderer a mask acts on this frame and
    // clears the ones masks set last frame; the interface render step runs it.
    static void ApplyAll();
    // What is left of `bounds` outside `mask`: nothing to do (nullopt) when they
    // do not overlap, an empty rectangle when the mask covers it all.
    static std::optional<Rect> VisiblePart(const Rect& bounds, const Rect& mask);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The renderers under the subtree the mask acts on, kept while the
    // hierarchy stands still (masks are applied every frame). A copy starts
    // without: its subtree is another.
    struct Found {
        Found() = default;
        Found(const Found&) {}
        Found& operator=(const Found&) {
            stamp = 0;
            return *this;
        }
        uint64_t stamp = 0;
        const GameObject* root = nullptr;
        std::vector<MeshRenderer*> renderers;
    };
    Found found_;
    const std::vector<MeshRenderer*>& RenderersUnder(const GameObject* root);
};

}  // namespace eng
