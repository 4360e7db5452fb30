// Ease curves of the tween library. Every curve maps the progress of a tween
// (0..1) to how far along its way the value is: 0 at the start, 1 at the end.
// Back and elastic curves overshoot on the way; the three wobble curves
// (Shake, Punch) leave and come home, so a tween with them ends where it began.
#pragma once

#include <cstdint>

namespace eng {

enum class Ease : uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    // Out to the full amount at a quarter, back past the start to the opposite
    // amount at three quarters, home at the end: a wobble.
    Shake,
    // A jab out to nearly the full amount, then shrinking swings about the start.
    Punch,
    // Past the end and back a few times, settling on it.
    Spring,
};

// How far along its way a tween of this ease is at progress t (0..1).
// Every curve but Shake and Punch gives exactly 0 at t = 0 and 1 at t = 1.
float EaseValue(Ease ease, float t);

// The offset curve of punch tweens, as a share of the punch: `vibrato` swings
// over the whole tween, each smaller than the last; `elasticity` (0..1) is how
// far the swings go back past the start (0: out and home only). 0 at both ends.
float PunchCurve(float t, int vibrato, float elasticity);

}  // namespace eng
