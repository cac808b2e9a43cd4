/*
 * Creates, blends, compares and inverts rotations held as quaternions. lookRotation builds axes
 * for fromBasis or falls back on fromToRotation; slerp and rotateTowards both end in
 * slerpUnclamped. q and -q are the same rotation, so the blends flip one input when the dot
 * product is negative, and angle ignores the sign of w.
 */
#include "engine/math/Quaternion.hpp"

#include <cmath>

namespace engine {

namespace {

float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative input wraps to 360 after rounding.
    if (d >= 360.0f) d = 0.0f;
    // Adding 0 turns -0, which fmod gives for -360, into +0.
    return d + 0.0f;
}

Quaternion scaled(Quaternion q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}
Quaternion added(Quaternion a, Quaternion b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

}  // namespace

Quaternion Quaternion::euler(float x, float y, float z) {
    float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
    Quaternion qx(std::sin(hx), 0, 0, std::cos(hx));
    Quaternion qy(0, std::sin(hy), 0, std::cos(hy));
    Quaternion qz(0, 0, std::sin(hz), std::cos(hz));
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Entries (row, column) of the rotation matrix R = Ry * Rx * Rz.
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    // m12 = -sin x and hypot(m10, m11) = cos x; atan2 keeps x precise near +-90 where asin would not.
    float cosX = std::sqrt(m10 * m10 + m11 * m11);
    float ex = std::atan2(-m12, cosX);
    float ey, ez;
    // m02 and m22 both carry a factor cos x, as do m10 and m11, so near zero their ratios are
    // mostly rounding noise.
    if (cosX > 1e-4f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: only y - z (or y + z) is defined, so put it all in y.
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {wrapDegrees(ex * Mathf::Rad2Deg), wrapDegrees(ey * Mathf::Rad2Deg),
            wrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::toAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = normalized();
    // Rounding can push w just past 1, which would make acos and the square root below NaN.
    float w = Mathf::clamp(q.w, -1.0f, 1.0f);
    degrees = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    float s = std::sqrt(1.0f - w * w);
    // s is the sine of half the angle; near zero the axis can't be recovered. This also catches w
    // = -1, a full turn, which is reported as 0 degrees.
    if (s < 1e-6f) {
        degrees = 0.0f;
        axis = Vector3::right();
    } else {
        axis = Vector3(q.x / s, q.y / s, q.z / s);
    }
}

Quaternion Quaternion::fromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Matrix entries (row, column); the columns are r, u, f.
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest of the four candidates to stay clear of cancellation.
    if (trace > 0.0f) {
        // s is four times the component being recovered, so 0.25 * s returns it and the others are
        // sums or differences over s. Identity has trace 3, so s = 4 and w = 1.
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::cross(up.normalized(), f);
    // With up along f the cross product has no usable direction to serve as the right axis.
    if (r.magnitude() < 1e-6f) return fromToRotation(Vector3::forward(), f);
    r = r.normalized();
    // The up axis is rebuilt from f and r, both unit and perpendicular, so forward is kept and up
    // gives way.
    return fromBasis(r, Vector3::cross(f, r), f);
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    float d = Vector3::dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: any axis at right angles serves.
        Vector3 axis = Vector3::cross(Vector3::right(), a);
        // The first cross product vanishes when a itself lies along right.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::cross(a, b);
    // c has length sin(angle), and (axis * sin, 1 + cos) normalises to the half-angle quaternion
    // without trigonometry. +X to +Y gives (0, 0, 1, 1), a quarter turn about z once normalised.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::slerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = dot(a, b);
    if (d < 0.0f) {
        b = scaled(b, -1.0f);
        d = -d;
    }
    // Nearly equal: sin(theta) would vanish, and the straight line is as good.
    if (d > 0.9995f) return added(a, scaled(added(b, scaled(a, -1.0f)), t)).normalized();
    // theta is half the turn between the inputs: for rotations 90 degrees apart it is 45, and t =
    // 0.5 weights both by sin 22.5 / sin 45 = 0.541.
    float theta = std::acos(d);
    float sinTheta = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return added(scaled(a, wa), scaled(b, wb)).normalized();
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
    return slerpUnclamped(a, b, Mathf::clamp01(t));
}

Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::clamp01(t);
    if (dot(a, b) < 0.0f) b = scaled(b, -1.0f);
    return added(scaled(a, 1.0f - t), scaled(b, t)).normalized();
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float total = angle(from, to);
    // Avoids dividing by zero below. A turn of 90 with a limit of 30 gives t = 1/3; min stops it
    // overshooting.
    if (total == 0.0f) return to;
    return slerpUnclamped(from, to, Mathf::min(1.0f, maxDegrees / total));
}

float Quaternion::angle(Quaternion a, Quaternion b) {
    // From the relative rotation with atan2, which stays precise for small angles where acos(dot) does not.
    Quaternion r = inverse(a.normalized()) * b.normalized();
    float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(s, std::fabs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::inverse(Quaternion q) {
    // Dividing by the squared length makes this hold for non-unit input too: (0, 0, 0, 2) gives
    // (0, 0, 0, 0.5).
    float n = dot(q, q);
    if (n < Mathf::Epsilon) return identity();
    float k = 1.0f / n;
    return {-q.x * k, -q.y * k, -q.z * k, q.w * k};
}

Quaternion Quaternion::normalize(Quaternion q) {
    float m = std::sqrt(dot(q, q));
    // A quaternion of practically no length has no direction to keep, so identity stands in for a
    // division by almost zero.
    if (m < Mathf::Epsilon) return identity();
    return scaled(q, 1.0f / m);
}

}  // namespace engine
