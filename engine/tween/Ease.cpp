/*
 * Maps tween progress to an eased position, one formula per ease, picked by the switch in
 * EaseValue. The functions keep no state, so a result depends on the arguments alone. Elastic and
 * bounce curves are written once in their out form and mirrored as 1 - f(1 - t) for the in form.
 * Progress is not clamped up front: Linear and the power curves run on outside 0..1, while the
 * elastic ones hold their end values.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Math.h"

namespace eng {

namespace {

constexpr float kPi = Mathf::PI;
constexpr float kBack = 1.70158f;
// The in-out form halves its curve, so the constant is raised to keep the overshoot at about 0.1,
// the depth InBack reaches near t = 0.42.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of equal steepness that meet at height 1. n is d squared, so the first arc
// reaches 7.5625 / (2.75 * 2.75) = 1 at t = 1 / d; the second bottoms out at 0.75 and is back at 1
// by 2 / d. Changing one constant alone makes the curve jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The quarter-period shift makes the sine -1 at t = 0, so the curve leaves 0 without a jump.
    // At t = 1 the formula would still be about 0.0005 too high, hence the guard above.
    return std::pow(2.0f, -10 * t) * std::sin((t - kElasticPeriod / 4) * (2 * kPi) / kElasticPeriod) + 1;
}

float InElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return 1 - OutElastic(1 - t);
}

float InOutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5f ? 0.5f * InElastic(2 * t) : 0.5f + 0.5f * OutElastic(2 * t - 1);
}

float Power(float t, int n, int kind) {  // kind 0 in, 1 out, 2 in-out
    auto pw = [n](float x) {
        float r = 1;
        for (int i = 0; i < n; ++i) r *= x;
        return r;
    };
    switch (kind) {
        case 0: return pw(t);
        case 1: return 1 - pw(1 - t);
        // The halves meet at 0.5: with n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        default: return t < 0.5f ? 0.5f * pw(2 * t) : 1 - 0.5f * pw(2 - 2 * t);
    }
}

}  // namespace

float EaseValue(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return Power(t, 2, 0);
        case Ease::OutQuad: return Power(t, 2, 1);
        case Ease::InOutQuad: return Power(t, 2, 2);
        case Ease::InCubic: return Power(t, 3, 0);
        case Ease::OutCubic: return Power(t, 3, 1);
        case Ease::InOutCubic: return Power(t, 3, 2);
        case Ease::InQuart: return Power(t, 4, 0);
        case Ease::OutQuart: return Power(t, 4, 1);
        case Ease::InOutQuart: return Power(t, 4, 2);
        case Ease::InQuint: return Power(t, 5, 0);
        case Ease::OutQuint: return Power(t, 5, 1);
        case Ease::InOutQuint: return Power(t, 5, 2);
        case Ease::InSine: return t >= 1 ? 1 : 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return t >= 1 ? 1 : std::sin(t * kPi / 2);
        case Ease::InOutSine: return t >= 1 ? 1 : -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        // Progress slightly past 1 would make the root's argument negative; fmax keeps the result
        // from becoming NaN.
        case Ease::InCirc: return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t));
        case Ease::OutCirc: return std::sqrt(std::fmax(0.0f, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc: {
            const float u = 2 * t;
            if (u < 1) return -0.5f * (std::sqrt(std::fmax(0.0f, 1 - u * u)) - 1);
            const float w = u - 2;
            return 0.5f * (std::sqrt(std::fmax(0.0f, 1 - w * w)) + 1);
        }
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            const float w = t - 1;
            return w * w * ((kBack + 1) * w + kBack) + 1;
        }
        case Ease::InOutBack: {
            const float u = 2 * t;
            if (u < 1) return 0.5f * u * u * ((kBackInOut + 1) * u - kBackInOut);
            const float w = u - 2;
            return 0.5f * (w * w * ((kBackInOut + 1) * w + kBackInOut) + 2);
        }
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOutElastic(t);
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f + 0.5f * OutBounce(2 * t - 1);
        case Ease::Shake: return t <= 0 || t >= 1 ? 0 : std::sin(2 * kPi * t);
        case Ease::Punch: return PunchCurve(t, 6, 1);
        case Ease::Spring: {
            const float c = Mathf::Clamp01(t);
            // The power needs the clamped c, since a negative base with exponent 2.2 gives NaN.
            return (std::sin(c * kPi * (0.2f + 2.5f * c * c * c)) * std::pow(1 - c, 2.2f) + c) * (1 + 1.2f * (1 - c));
        }
    }
    // A value outside the enum ends here and behaves as Linear.
    return t;
}

float PunchCurve(float t, int vibrato, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    if (vibrato < 1) vibrato = 1;
    const float e = Mathf::Clamp01(elasticity);
    // A swing per half wave, the first one out; the envelope shrinks to nothing.
    const float wave = std::sin(kPi * static_cast<float>(vibrato) * t);
    // Elasticity scales just the swings below zero: with vibrato 2 and elasticity 0.5, t = 0.75
    // gives -1 * 0.5 * 0.25 = -0.125.
    return (wave < 0 ? wave * e : wave) * (1 - t);
}

}  // namespace eng
