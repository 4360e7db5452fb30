// The bridge from the game to the phone's vibrator. On every build it hands
// the pulse to the engine's device services, which reach the vibrator through
// SDL haptics (Android's included) or record it in headless runs.
#pragma once

namespace game {

class VibrateAndroid {
public:
    // A pulse of `milliseconds`.
    static void Vibrate(long milliseconds);
    // A pulse of the system's default length.
    static void Vibrate();
    // This is the bridge the game vibrates through: always true.
    static bool isAndroid();
};

// The iPhone entry: the game never vibrates through it, and it does nothing.
class VibrationPlugin {
public:
    static void PlayVibration(int frequency);
};

}  // namespace game
