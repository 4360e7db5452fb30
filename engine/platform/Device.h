// Device services the game asks about. The windowed backend fills these in from
// SDL at start; headless runs and tests set them directly.
#pragma once

#include <string>

namespace eng {

class Device {
public:
    // Whether the device can vibrate (a haptic device was found).
    static bool SupportsVibration();
    static void SetSupportsVibration(bool supported);
};

}  // namespace eng
