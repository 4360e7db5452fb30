// Which way up the display is, as the platform reports it, and the switch that
// lets the platform rotate the screen by itself. Desktops and headless runs
// report Unknown.
#pragma once

namespace eng {

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

DeviceOrientation CurrentDeviceOrientation();
// Lets the screen follow the device into every orientation.
void AllowAutoRotation();

}  // namespace eng
