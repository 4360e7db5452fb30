#include "engine/platform/Device.h"

namespace eng {

namespace {
bool gSupportsVibration = false;
}

bool Device::SupportsVibration() { return gSupportsVibration; }
void Device::SetSupportsVibration(bool supported) { gSupportsVibration = supported; }

}  // namespace eng
