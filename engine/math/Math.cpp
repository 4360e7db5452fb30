/*
 * Angle arithmetic in degrees, clamped blends, and conversions between quaternions and Euler
 * angles. EulerToQuat and the two functions that read angles back share one Y-X-Z order, and the
 * angles read back pass through Wrap360. Nothing here keeps state between calls.
 */
#include "engine/math/Math.h"

#include <glm/gtx/euler_angles.hpp>

namespace eng {

float Mathf::DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    // fmod keeps the sign of its dividend: from 350 to 10 it gives -340, which becomes 20 here;
    // from 10 to 350 it gives 340, which becomes -20 below.
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

Color Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

Quaternion EulerToQuat(const Vector3& d) {
    const Quaternion qx = glm::angleAxis(d.x * Mathf::Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(d.y * Mathf::Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(d.z * Mathf::Deg2Rad, Vector3(0, 0, 1));
    // Quaternion products act from right to left; this order must match the YXZ extraction in
    // QuatToEuler.
    return qy * qx * qz;
}

static float Wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    // Values a hair under 360 read as 0, so a round trip of 0 stays 0.
    if (w >= 360.0f - 1e-4f) w = 0.0f;
    return w;
}

Vector3 QuatToEuler(const Quaternion& q) {
    const glm::mat4 m = glm::mat4_cast(glm::normalize(q));
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(m, y, x, z);
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

float QuatToEulerX(const Quaternion& q) {
    // extractEulerAngleYXZ's second angle, as it works it out.
    const glm::mat4 m = glm::mat4_cast(glm::normalize(q));
    // A square root is never negative, so the x angle stays within -90 to 90 before wrapping; -30
    // then reads as 330.
    const float c2 = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
    return Wrap360(std::atan2(-m[2][1], c2) * Mathf::Rad2Deg);
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float fl = glm::length(forward);
    if (fl < 1e-8f) return Quaternion(1, 0, 0, 0);
    const Vector3 f = forward / fl;
    Vector3 r = glm::cross(up, f);
    const float rl = glm::length(r);
    // With up parallel to forward the cross product vanishes, and dividing by its length would
    // give NaN.
    if (rl < 1e-8f) return Quaternion(1, 0, 0, 0);
    r /= rl;
    const Vector3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion to = b;
    // The short way round: q and -q are the same turn.
    if (glm::dot(a, b) < 0) to = -b;
    return glm::normalize(glm::slerp(a, to, Mathf::Clamp01(t)));
}

}  // namespace eng
