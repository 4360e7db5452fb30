// The interface camera of the sprite toolkit. It sits beside an orthographic
// Camera and lays the interface out for a native (reference) resolution: one
// world unit is one native pixel and the reference area (750 x 1334) has its
// lower-left corner at the origin, so that a 750 x 1334 layout fills a portrait
// screen whatever its pixel size.
//
// It drives the Camera on its object: orthographic, half the native height, its
// position on the centre of the reference area (its z is left alone), and the
// viewport of the fitting. When the native size is larger than the reference
// (a wider or a taller screen), the extra units show evenly on both sides of the
// reference area, so a layout centred on it stays centred on the screen; what
// sits at an edge follows the edge through UIAnchor. The camera looks along +Z, so it sits in front of the
// interface it draws (the interface at z >= 0, the camera at, say, z = -100).
// With a fitting mode other than Manual it refits whenever the
// screen size changes, so a window of another shape is letterboxed (or, in
// FullScreen, one native dimension grows). Manual keeps whatever native size
// and viewport were set, for a game that does its own fitting.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UIFitting.h"

namespace eng {

class Camera;

enum class UIFitMode { Letterbox, FullScreen, Manual };

class UICamera : public Behaviour {
public:
    int nativeWidth = 750;
    int nativeHeight = 1334;
    // The layout the fitting keeps whole.
    float referenceWidth = 750;
    float referenceHeight = 1334;
    // How wide a letterboxed interface may grow on a wider screen.
    float maxNativeWidth = 1000;
    UIFitMode fitMode = UIFitMode::Letterbox;

    Vector2 NativeResolution() const {
        return {static_cast<float>(nativeWidth), static_cast<float>(nativeHeight)};
    }

    // The Camera on this object (one is added, orthographic, when missing).
    Camera* camera() const;
    // Refits (unless Manual) for the current screen and drives the camera now.
    void Refresh();
    // Re-applies the settings: in the automatic modes `fullScreen` picks the
    // fitting; Manual only re-drives the camera.
    void ReapplySettings(bool fullScreen);
    // Sets the native size and switches to Manual; the viewport stays as it is.
    void SetNativeResolution(int width, int height);
    // The screen pixel (origin lower left) as an interface point at z = 0.
    Vector3 ScreenToInterface(Vector2 screen) const;
    // What the camera shows, in interface units: the native size around the
    // centre of the reference area.
    Rect ShownArea() const;

    // The first active interface camera, or null.
    static UICamera* Find();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Drive();
    int fittedWidth_ = -1, fittedHeight_ = -1;
    UIFitMode fittedMode_ = UIFitMode::Manual;
};

}  // namespace eng
