/*
 * Works out where an interface object must stand to cover a point of the shop, and skips the work
 * when nothing has changed. There are two layers of memory: one shared Kept holds the last pair of
 * frozen camera conversions under a serial number, and each pin holds its own last projection and
 * last put. Place asks Views::Current for the conversions, Project turns the shop point into an
 * interface point, and Put moves the object. A changed serial is what tells a pin that its
 * projection is stale.
 */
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

// Everything a camera's conversions read: its world pose and its fields.
using Lens = std::array<float, 16>;
// Three values of position and four of rotation come first; the nine from FieldsOf fill the rest
// of the 16. A field added there needs a larger Lens.
constexpr size_t kPoseValues = 7;
// Writes nine floats, so `out` must have room for them.
void FieldsOf(const eng::Camera* c, float* out) {
    const float f[] = {c->orthographic ? 1.0f : 0.0f, c->orthographicSize, c->fieldOfView, c->nearClipPlane, c->farClipPlane,
                       c->rect.x, c->rect.y, c->rect.width, c->rect.height};
    std::memcpy(out, f, sizeof f);
}
Lens LensOf(const eng::Camera* c) {
    const eng::Transform* t = c->transform();
    const eng::Vector3 p = t->Position();
    const eng::Quaternion q = t->Rotation();
    Lens l{p.x, p.y, p.z, q.w, q.x, q.y, q.z};
    FieldsOf(c, &l[kPoseValues]);
    return l;
}

// A camera as the last views were taken from it. A pose version that has not
// moved means the same pose; one that moved may still come with the same
// values (the interface camera is driven to the same place every frame).
struct LensKey {
    const eng::Camera* camera = nullptr;
    uint64_t pose = 0;
    Lens lens{};

    void Take(const eng::Camera* c) {
        camera = c;
        pose = 0;
        if (!c) return;
        // The matrix is asked for before the version is read, here and in Holds, and its result
        // dropped, so both versions are taken at the same stage.
        c->transform()->LocalToWorldMatrix();
        pose = c->transform()->PoseVersion();
        lens = LensOf(c);
    }
    // Goes from cheap to dear: the pointer, the nine fields, the pose version, then the pose
    // values.
    bool Holds(const eng::Camera* c) {
        if (c != camera) return false;
        // No camera before and none now counts as unchanged.
        if (!c) return true;
        float fields[Lens().size() - kPoseValues];
        FieldsOf(c, fields);
        if (std::memcmp(fields, &lens[kPoseValues], sizeof fields) != 0) return false;
        const eng::Transform* t = c->transform();
        t->LocalToWorldMatrix();
        if (t->PoseVersion() == pose) return true;
        if (!SameBits(LensOf(c), lens)) return false;
        // The values are the same under a new version. Keeping that version lets the next check
        // stop at the number.
        pose = t->PoseVersion();
        return true;
    }
};

bool SameConversions(const StagePin::Views& a, const StagePin::Views& b) {
    return a.uiHasCamera == b.uiHasCamera && SameBits(a.uiDepth, b.uiDepth) && SameBits(a.shop.view, b.shop.view) &&
           SameBits(a.shop.projection, b.shop.projection) && SameBits(a.shop.pixels, b.shop.pixels) &&
           SameBits(a.ui.cameraToWorld, b.ui.cameraToWorld) && SameBits(a.ui.pixels, b.ui.pixels) &&
           SameBits(a.ui.orthographicSize, b.ui.orthographicSize) && SameBits(a.ui.fieldOfView, b.ui.fieldOfView) &&
           SameBits(a.ui.aspect, b.ui.aspect) && a.ui.orthographic == b.ui.orthographic;
}

// The last views and what they were taken from.
struct Kept {
    // One set only: calls that alternate between two shop cameras take the views again each time.
    const eng::UICamera* ui = nullptr;
    uint64_t hierarchy = 0;  // the interface camera's components stand while it does
    LensKey shop, uiCamera;
    int width = 0, height = 0;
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
    // Its serial of 0 makes Project refuse to place anything.
    if (!_shop || !_ui) return none;
    Kept& k = Last();
    const uint64_t stamp = eng::Transform::HierarchyStamp();
    // The interface camera is looked up again only after a change of interface or hierarchy;
    // otherwise the remembered one serves.
    const eng::Camera* uiCamera = k.ui == _ui && k.hierarchy == stamp ? k.uiCamera.camera : _ui->camera();
    const int width = eng::Screen::Width(), height = eng::Screen::Height();
    if (k.views.serial != 0 && k.ui == _ui && width == k.width && height == k.height && k.shop.Holds(_shop) &&
        k.uiCamera.Holds(uiCamera)) {
        // The conversions held although the hierarchy changed, so the new stamp is kept and the
        // next call can skip the lookup.
        k.hierarchy = stamp;
        return k.views;
    }
    Views v;
    v.shop = _shop->FreezeWorldToScreen();
    if (uiCamera) {
        v.uiHasCamera = true;
        // The distance handed to the screen-to-interface step: an interface at z -10 gives 10.
        v.uiDepth = -_ui->transform()->Position().z;
        v.ui = uiCamera->FreezeScreenToWorld();
    }
    // A retake that yields the same conversions keeps its serial, so the pins need not project
    // again. Counting starts at 1, which leaves 0 for missing cameras.
    v.serial = k.views.serial != 0 && SameConversions(v, k.views) ? k.views.serial : ++k.serials;
    k.views = v;
    k.ui = _ui;
    k.hierarchy = stamp;
    k.shop.Take(_shop);
    k.uiCamera.Take(uiCamera);
    k.width = width;
    k.height = height;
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
    // The screen point's own depth is replaced by uiDepth, as the shop's depth means nothing to
    // the interface camera.
    eng::Vector3 p = ui({screen.x, screen.y, uiDepth});
    p.z = 0;
    return p;
}

bool StagePin::Project(const eng::Vector3& _worldPos, const Views& _views, eng::Vector3* _out) {
    // `_out` is left untouched here, so callers must test the result.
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
    // The parent's matrix is compared because a moved parent carries the object along, and the
    // local position because other code may have moved the object. The object itself is not
    // compared, so use one pin per object or call Forget before changing it.
    if (put_ && SameBits(at_, _at) && hadParent_ == (parent != nullptr) &&
        (!parent || SameBits(parentMatrix_, parent->LocalToWorldMatrix())) &&
        SameBits(local_, _uiObject->LocalPosition()))
        return;
    _uiObject->SetPosition(_at);
    // Read back after the world position is set, so that x and y come out in the parent's space
    // and only the depth is flattened.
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
    // Clearing these two is enough: Project turns away serial 0 before comparing, so no usable
    // views can match it.
    serial_ = 0;
    put_ = false;
}

}  // namespace game
