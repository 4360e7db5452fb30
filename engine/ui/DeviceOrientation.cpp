/*
 * Asks SDL how the first display is turned and maps the answer to the engine's own values, and
 * tells SDL which orientations the screen may rotate into.
 */
#include "engine/ui/DeviceOrientation.h"

#include <SDL.h>

namespace eng {

DeviceOrientation CurrentDeviceOrientation() {
    // Without SDL's video subsystem there is no display to ask about, so a run without video
    // answers Unknown.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return DeviceOrientation::Unknown;
    switch (SDL_GetDisplayOrientation(0)) {
        case SDL_ORIENTATION_PORTRAIT: return DeviceOrientation::Portrait;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: return DeviceOrientation::PortraitUpsideDown;
        // Landscape with the right side up is the phone turned to its left.
        case SDL_ORIENTATION_LANDSCAPE: return DeviceOrientation::LandscapeLeft;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return DeviceOrientation::LandscapeRight;
        default: return DeviceOrientation::Unknown;
    }
}

void AllowAutoRotation() {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight Portrait PortraitUpsideDown");
}

}  // namespace eng
