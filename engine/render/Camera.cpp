/*
 * Keeps a list of enabled cameras and converts points between world, viewport and screen space. A
 * world point goes through the view and projection matrices to a 0..1 viewport, then to pixels.
 * The way back undoes the pixel step and builds the view-space point from the size or field of
 * view instead of inverting the projection. Both matrices are cached in mutable members that const
 * methods refresh when the pose or a setting has changed, so using one camera from several threads
 * needs outside locking.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {
// A function-local static exists from its first use, whatever order globals are built in. The
// pointers are not owned: Forget must take a camera out before it dies.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
uint64_t gNextOrder = 0;

// Does nothing when the camera is absent, so disabling and then destroying one may both call it.
void Forget(Camera* c) {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
}  // namespace

void Camera::OnEnable() {
    // Taken anew at each enabling: a camera switched off and on again ranks behind the others of
    // equal depth.
    order_ = gNextOrder++;
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}
void Camera::OnDisable() { Forget(this); }
void Camera::OnDestroy() { Forget(this); }

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Enabled()) {
        if (!c->isActiveAndEnabled() || !c->CompareTag("MainCamera")) continue;
        if (!best || c->order_ < best->order_) best = c;
    }
    return best;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> v;
    for (Camera* c : Enabled()) {
        if (c->isActiveAndEnabled()) v.push_back(c);
    }
    std::stable_sort(v.begin(), v.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->order_ < b->order_;
    });
    return v;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // A viewport without height counts as square, which avoids a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

const Camera::ViewCache& Camera::View() const {
    const Transform* t = transform();
    const Vector3 position = t->Position();
    const Quaternion rotation = t->Rotation();
    if (!view_.valid || position != view_.position || rotation != view_.rotation) {
        // Scale is not part of a camera's view.
        const Matrix4 rigid = glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation);
        // The inverse pose puts what lies ahead at +Z, and GL looks down -Z, hence the flip. For
        // an unrotated camera at the origin, (0, 0, 5) becomes (0, 0, -5).
        view_.view = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(rigid);
        view_.position = position;
        view_.rotation = rotation;
        view_.valid = true;
        // The inverse belongs to the old pose now; CameraToWorld computes it again when next
        // asked.
        view_.hasInverse = false;
    }
    return view_;
}

const Matrix4& Camera::CameraToWorld() const {
    // Must come before the hasInverse test, since View() clears that flag when the camera has
    // moved.
    const ViewCache& v = View();
    if (!v.hasInverse) {
        view_.inverse = glm::inverse(v.view);
        view_.hasInverse = true;
    }
    return view_.inverse;
}

Matrix4 Camera::worldToCameraMatrix() const { return View().view; }

Matrix4 Camera::projectionMatrix() const {
    const float a = aspect();
    ProjectionCache& p = projection_;
    // The aspect is part of the key, so a resized screen or viewport rebuilds the matrix too.
    if (p.valid && p.orthographic == orthographic && p.size == orthographicSize && p.fov == fieldOfView &&
        p.nearPlane == nearClipPlane && p.farPlane == farClipPlane && p.aspect == a)
        return p.projection;
    if (orthographic) {
        const float h = orthographicSize;
        // Size 5 at aspect 2 spans -10..10 across and -5..5 up.
        p.projection = glm::ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    } else {
        p.projection = glm::perspective(fieldOfView * Mathf::Deg2Rad, a, nearClipPlane, farClipPlane);
    }
    p = {orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane, a, p.projection, true};
    return p.projection;
}

// The conversions' arithmetic, shared by the camera's calls and their frozen
// forms so that both give the same bits.
namespace {

Vector3 ViewportOf(const Matrix4& viewMatrix, const Matrix4& projection, const Vector3& world) {
    const Vector4 view = viewMatrix * Vector4(world, 1.0f);
    const Vector4 clip = projection * view;
    // In perspective w is 0 for a point in the camera's own plane; the tiny value keeps the result
    // finite.
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    // z is the distance ahead of the camera, negative behind it. In perspective a point behind
    // also has its x and y mirrored, so test z before using them.
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z};
}

Vector3 ScreenOfViewport(const Rect& r, const Vector3& v) { return {r.x + v.x * r.width, r.y + v.y * r.height, v.z}; }

Vector3 ViewportOfScreen(const Rect& r, const Vector3& screen) {
    const float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0;
    const float vy = r.height > 0 ? (screen.y - r.y) / r.height : 0;
    return {vx, vy, screen.z};
}

// With fieldOfView 90 (tanHalf 1), aspect 2 and z 10, viewport x 0.75 gives nx 0.5 and view x 10.
// Orthographic x and y ignore z: size 5 gives 5.
Vector3 WorldOfViewport(bool orthographic, float orthographicSize, float fieldOfView, float aspect,
                        const Matrix4& cameraToWorld, const Vector3& viewport) {
    const float nx = viewport.x * 2 - 1;
    const float ny = viewport.y * 2 - 1;
    const float d = viewport.z;
    Vector3 view;
    if (orthographic) {
        view = {nx * orthographicSize * aspect, ny * orthographicSize, -d};
    } else {
        const float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        view = {nx * d * tanHalf * aspect, ny * d * tanHalf, -d};
    }
    return Vector3(cameraToWorld * Vector4(view, 1.0f));
}

}  // namespace

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return ViewportOf(View().view, projectionMatrix(), world);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return ScreenOfViewport(pixelRect(), v);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return WorldOfViewport(orthographic, orthographicSize, fieldOfView, aspect(), CameraToWorld(), viewport);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ViewportOfScreen(pixelRect(), screen));
}

Camera::WorldToScreenMap Camera::FreezeWorldToScreen() const {
    WorldToScreenMap m;
    m.view = View().view;
    m.projection = projectionMatrix();
    m.pixels = pixelRect();
    return m;
}

Camera::ScreenToWorldMap Camera::FreezeScreenToWorld() const {
    ScreenToWorldMap m;
    m.cameraToWorld = CameraToWorld();
    m.pixels = pixelRect();
    m.orthographicSize = orthographicSize;
    m.fieldOfView = fieldOfView;
    m.aspect = aspect();
    m.orthographic = orthographic;
    return m;
}

Vector3 Camera::WorldToScreenMap::operator()(const Vector3& world) const {
    return ScreenOfViewport(pixels, ViewportOf(view, projection, world));
}

Vector3 Camera::ScreenToWorldMap::operator()(const Vector3& screen) const {
    return WorldOfViewport(orthographic, orthographicSize, fieldOfView, aspect, cameraToWorld, ViewportOfScreen(pixels, screen));
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vector3 dir;
    if (orthographic) {
        dir = transform()->Forward();
    } else {
        // Two points of the same pixel, one unit of depth apart, differ by the ray's direction.
        dir = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f}) - nearPoint;
    }
    const float len = glm::length(dir);
    return {nearPoint, len > 0 ? dir / len : transform()->Forward()};
}

}  // namespace eng
