/*
 * Forwards pulse requests to the engine's device layer.
 */
#include "game/core/VibrateAndroid.h"

#include <climits>

#include "engine/platform/Device.h"

namespace game {

void VibrateAndroid::Vibrate(long milliseconds) {
    // Where long has 64 bits, 3000000000 becomes 2147483647 here instead of wrapping in the cast.
    const long ms = milliseconds > INT_MAX ? INT_MAX : milliseconds;
    eng::Device::Vibrate(static_cast<int>(ms < INT_MIN ? INT_MIN : ms));
}

void VibrateAndroid::Vibrate() { eng::Device::Vibrate(eng::Device::DEFAULT_VIBRATION_MS); }

bool VibrateAndroid::isAndroid() { return true; }

void VibrationPlugin::PlayVibration(int /*frequency*/) {}

}  // namespace game
