// Cameras: what the renderer draws from, and the screen <-> world conversions the
// game's touch handling and interface fitting use. Screen points are pixels with
// the origin at the lower left of the screen; a screen point's z is the distance
// in world units in front of the camera. The camera looks along its transform's
// forward (+Z), up is its transform's up.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace eng {

enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

class Camera : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0, 0, 1, 1};  // viewport in 0..1 of the screen
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color::Bytes(49, 77, 121);
    float depth = 0;  // cameras draw in increasing depth
    uint32_t cullingMask = LayerMask::Everything;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera, in drawing order (depth, then creation).
    static std::vector<Camera*> AllCameras();

    // The viewport in pixels of the current screen size.
    Rect pixelRect() const;
    float aspect() const;

    Matrix4 worldToCameraMatrix() const;  // GL convention: looks down -Z
    Matrix4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // The ray from the near plane through a screen point.
    Ray ScreenPointToRay(const Vector3& screen) const;

    // The two screen conversions frozen for the camera as it stands, for code that
    // converts many points while nothing moves (interface marks over a scene): the
    // camera's own values, without its look-ups, for as long as the camera, its
    // transform and the screen stay as they were.
    struct WorldToScreenMap {
        Matrix4 view{1.0f}, projection{1.0f};
        Rect pixels;
        Vector3 operator()(const Vector3& world) const;
    };
    struct ScreenToWorldMap {
        Matrix4 cameraToWorld{1.0f};
        Rect pixels;
        float orthographicSize = 0, fieldOfView = 0, aspect = 1;
        bool orthographic = false;
        Vector3 operator()(const Vector3& screen) const;
    };
    WorldToScreenMap FreezeWorldToScreen() const;
    ScreenToWorldMap FreezeScreenToWorld() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The view and its inverse for the last pose, the projection for the last
    // settings: interface code converts points many times a frame.
    struct ViewCache {
        Vector3 position{0};
        Quaternion rotation{1, 0, 0, 0};
        Matrix4 view{1.0f};
        Matrix4 inverse{1.0f};
        bool valid = false;
        bool hasInverse = false;
    };
    struct ProjectionCache {
        bool orthographic = false;
        float size = 0, fov = 0, nearPlane = 0, farPlane = 0, aspect = 0;
        Matrix4 projection{1.0f};
        bool valid = false;
    };
    const ViewCache& View() const;
    const Matrix4& CameraToWorld() const;

    uint64_t order_ = 0;
    mutable ViewCache view_;
    mutable ProjectionCache projection_;
};

}  // namespace eng
