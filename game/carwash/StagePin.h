// An interface object that hangs over a point of the shop: a sign over a
// station, a customer's bubble, an action bar, an edge icon. Its place is the
// point seen through the shop camera, mapped back through the interface
// camera. Many frames neither the cameras, nor the point, nor the object move:
// the pin keeps what it worked out last time and only works it out again (and
// moves the object) when something it depends on has changed, so the object
// lands on exactly the place a fresh placement would give it.
#pragma once

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"

namespace eng {
class Transform;
class UICamera;
}  // namespace eng

namespace game {

class StagePin {
public:
    // The two conversions a point goes through, frozen for the cameras as they
    // stand: the shop camera's world to screen, the interface camera's screen
    // to interface. Views are taken again only when a camera's pose or lens, or
    // the screen, changed; each new set of conversions gets a new serial.
    struct Views {
        // 0: a camera is missing, nothing is placed.
        uint64_t serial = 0;
        // Without a camera of its own the interface takes screen pixels as they are.
        bool uiHasCamera = false;
        float uiDepth = 0;
        eng::Camera::WorldToScreenMap shop;
        eng::Camera::ScreenToWorldMap ui;

        // Through `_shop` and `_ui`; valid until the next call.
        static const Views& Of(const eng::Camera* _shop, const eng::UICamera* _ui);
        // Through `_shop`, or the shop's own camera when null, and the interface camera.
        static const Views& Current(const eng::Camera* _shop = nullptr);
        // The interface point (depth 0) over a shop point.
        eng::Vector3 ToInterface(const eng::Vector3& _worldPos) const;
    };

    // The interface point over `_worldPos` (at depth 0); false when the views
    // lack a camera.
    bool Project(const eng::Vector3& _worldPos, const Views& _views, eng::Vector3* _out);
    // Puts `_uiObject` at world point `_at` and its local depth at 0; nothing is
    // touched when the object and its parent stand as the last put left them
    // and `_at` is the same.
    void Put(eng::Transform* _uiObject, const eng::Vector3& _at);
    // Both: the object over `_worldPos`.
    void Place(eng::Transform* _uiObject, const eng::Vector3& _worldPos, const Views& _views);
    void Place(eng::Transform* _uiObject, const eng::Vector3& _worldPos, const eng::Camera* _shop = nullptr);
    // The next call works everything out afresh.
    void Forget();

private:
    // The last projection.
    uint64_t serial_ = 0;
    eng::Vector3 world_{0};
    eng::Vector3 interface_{0};
    // The last put: where to, the parent's matrix then, the local position it left.
    bool put_ = false;
    bool hadParent_ = false;
    eng::Vector3 at_{0};
    eng::Matrix4 parentMatrix_{1.0f};
    eng::Vector3 local_{0};
};

}  // namespace game
