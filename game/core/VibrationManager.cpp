/*
 * Gates pulses with one static countdown shared by all callers; it falls only when UpdateInterval
 * is called.
 */
#include "game/core/VibrationManager.h"

#include "engine/platform/Device.h"
#include "engine/time/Time.h"
#include "game/core/VibrateAndroid.h"

namespace game {

void VibrationManager::Vibration(float interval, int type, bool ignoreInterval) {
    if (VibrationManager::interval > 0 && !ignoreInterval) return;
    // Set before the device check and the switch, so even a request that gives no pulse starts the
    // gap.
    VibrationManager::interval = interval < 0 ? BASE_INTERVAL : interval;
    if (!eng::Device::SupportsVibration()) return;
    switch (type) {
        case 0: VibrateAndroid::Vibrate(0L); break;
        case 1: VibrateAndroid::Vibrate(20L); break;
        case 2: VibrateAndroid::Vibrate(5L); break;
        default: break;
    }
}

void VibrationManager::UpdateInterval() { interval -= eng::Time::DeltaTime(); }

}  // namespace game
