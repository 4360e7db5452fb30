// Short haptic pulses: a request becomes a pulse of a fixed length, with a
// minimum gap kept between pulses. The callers check the player's vibration
// switch; this class only asks whether the device can vibrate.
#pragma once

namespace game {

class VibrationManager {
public:
    static constexpr float BASE_INTERVAL = 0.05f;  // seconds: the default gap
    // Seconds still to wait before the next pulse.
    static inline float interval = 0;

    // Pulse kinds: 0 is a pulse of 0 ms, 1 of 20 ms, 2 of 5 ms; others give none.
    // A negative `interval` asks for the default gap. Unless `ignoreInterval`,
    // nothing happens while the last gap is still running.
    static void Vibration(float interval, int type, bool ignoreInterval);
    // Runs the gap down by the scaled frame time.
    static void UpdateInterval();
};

}  // namespace game
