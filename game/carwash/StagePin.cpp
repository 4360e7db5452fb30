#include "game/carwash/StagePin.h"

#include <array>
#include <cstring>

#include "engine/platform/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UICamera.h"
#include "game/carwash/MetaStageManager.h"

namespace game {

namespace {

// Bit for bit: a -0 or a NaN must not pass for another value.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The camera fields its conversions read besides its transform's pose.
using Lens = std::array<float, 9>;
Lens LensOf(const eng::Camera* c) {
    return {c->orthographic ? 1.0f : 0.0f, c->orthographicSize, c->fieldOfView, c->nearClipPlane, c->farClipPlane,
            c->rect.x, c->rect.y, c->rect.width, c->rect.height};
}

// A transform whose pose version has not moved has the same world pose.
uint64_t PoseOf(const eng::Transform* t) {
    t->LocalToWorldMatrix();
    return t->PoseVersion();
}

// What the last views were taken from.
struct Source {
    const eng::Camera* shop = nullptr;
    uint64_t shopPose = 0;
    Lens shopLens{};
    const eng::UICamera* ui = nullptr;
    uint64_t hierarchy = 0;  // the interface camera's components stand while it does
    const eng::Camera* uiCamera = nullptr;
    uint64_t uiPose = 0;
    Lens uiLens{};
    int width = 0, height = 0;

    bool operator==(const Source& o) const {
        return shop == o.shop && shopPose == o.shopPose && SameBits(shopLens, o.shopLens) && ui == o.ui &&
               hierarchy == o.hierarchy && uiCamera == o.uiCamera && uiPose == o.uiPose && SameBits(uiLens, o.uiLens) &&
               width == o.width && height == o.height;
    }
};

bool SameConversions(const StagePin::Views& a, const StagePin::Views& b) {
    return a.uiHasCamera == b.uiHasCamera && SameBits(a.uiDepth, b.uiDepth) && SameBits(a.shop.view, b.shop.view) &&
           SameBits(a.shop.projection, b.shop.projection) && SameBits(a.shop.pixels, b.shop.pixels) &&
           SameBits(a.ui.cameraToWorld, b.ui.cameraToWorld) && SameBits(a.ui.pixels, b.ui.pixels) &&
           SameBits(a.ui.orthographicSize, b.ui.orthographicSize) && SameBits(a.ui.fieldOfView, b.ui.fieldOfView) &&
           SameBits(a.ui.aspect, b.ui.aspect) && a.ui.orthographic == b.ui.orthographic;
}

struct Kept {
    Source source;
    StagePin::Views views;
    uint64_t serials = 0;
};
Kept& Last() {
    static Kept kept;
    return kept;
}

}  // namespace

const StagePin::Views& StagePin::Views::Of(const eng::Camera* _shop, const eng::UICamera* _ui) {
    static const Views none;
    if (!_shop || !_ui) return none;
    Kept& k = Last();
    Source s;
    s.shop = _shop;
    s.shopPose = PoseOf(_shop->transform());
    s.shopLens = LensOf(_shop);
    s.ui = _ui;
    s.hierarchy = eng::Transform::HierarchyStamp();
    s.uiCamera = k.source.ui == _ui && k.source.hierarchy == s.hierarchy ? k.source.uiCamera : _ui->camera();
    if (s.uiCamera) {
        s.uiPose = PoseOf(s.uiCamera->transform());
        s.uiLens = LensOf(s.uiCamera);
    }
    s.width = eng::Screen::Width();
    s.height = eng::Screen::Height();
    if (k.views.serial != 0 && s == k.source) return k.views;

    Views v;
    v.shop = _shop->FreezeWorldToScreen();
    if (s.uiCamera) {
        v.uiHasCamera = true;
        v.uiDepth = -_ui->transform()->Position().z;
        v.ui = s.uiCamera->FreezeScreenToWorld();
    }
    v.serial = k.views.serial != 0 && SameConversions(v, k.views) ? k.views.serial : ++k.serials;
    k.views = v;
    k.source = s;
    return k.views;
}

const StagePin::Views& StagePin::Views::Current(const eng::Camera* _shop) {
    if (!_shop)
        if (const MetaStageManager* stage = MetaStageManager::Instance()) _shop = stage->camera.Get();
    return Of(_shop, eng::UICamera::Find());
}

// What UICamera::ScreenToInterface does with the camera's own calls.
eng::Vector3 StagePin::Views::ToInterface(const eng::Vector3& _worldPos) const {
    const eng::Vector3 screen = shop(_worldPos);
    if (!uiHasCamera) return {screen.x, screen.y, 0};
    eng::Vector3 p = ui({screen.x, screen.y, uiDepth});
    p.z = 0;
    return p;
}

bool StagePin::Project(const eng::Vector3& _worldPos, const Views& _views, eng::Vector3* _out) {
    if (_views.serial == 0) return false;
    if (serial_ != _views.serial || !SameBits(world_, _worldPos)) {
        interface_ = _views.ToInterface(_worldPos);
        world_ = _worldPos;
        serial_ = _views.serial;
    }
    *_out = interface_;
    return true;
}

void StagePin::Put(eng::Transform* _uiObject, const eng::Vector3& _at) {
    if (!_uiObject) return;
    const eng::Transform* parent = _uiObject->Parent();
    if (put_ && SameBits(at_, _at) && hadParent_ == (parent != nullptr) &&
        (!parent || SameBits(parentMatrix_, parent->LocalToWorldMatrix())) &&
        SameBits(local_, _uiObject->LocalPosition()))
        return;
    _uiObject->SetPosition(_at);
    eng::Vector3 local = _uiObject->LocalPosition();
    local.z = 0;
    _uiObject->SetLocalPosition(local);
    put_ = true;
    at_ = _at;
    hadParent_ = parent != nullptr;
    parentMatrix_ = parent ? parent->LocalToWorldMatrix() : eng::Matrix4(1.0f);
    local_ = local;
}

void StagePin::Place(eng::Transform* _uiObject, const eng::Vector3& _worldPos, const Views& _views) {
    eng::Vector3 at;
    if (_uiObject && Project(_worldPos, _views, &at)) Put(_uiObject, at);
}

void StagePin::Place(eng::Transform* _uiObject, const eng::Vector3& _worldPos, const eng::Camera* _shop) {
    if (_uiObject) Place(_uiObject, _worldPos, Views::Current(_shop));
}

void StagePin::Forget() {
    serial_ = 0;
    put_ = false;
}

}  // namespace game
