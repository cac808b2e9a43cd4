#pragma once

#include "engine/math/Vector3.hpp"

namespace engine {

// A rotation as a unit quaternion. Angles in degrees; Euler angles apply Z, then X, then Y, so
// euler(0, 90, 0) * forward == right and euler(90, 0, 0) * forward == down.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // Rotation by z degrees about forward, then x about right, then y about up.
    static Quaternion euler(float x, float y, float z);
    static Quaternion euler(Vector3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles of this rotation, each in [0, 360); x comes from -90..90 (so 330, not -30).
    Vector3 eulerAngles() const;

    // Rotation by degrees about axis (any length; a zero axis gives identity).
    static Quaternion angleAxis(float degrees, Vector3 axis);
    // degrees in 0..360 and a unit axis; identity gives 0 about right.
    void toAngleAxis(float& degrees, Vector3& axis) const;

    // The rotation that turns forward onto forward and up as near to up as it can; a zero forward gives
    // identity, an up parallel to forward gives the shortest turn of +Z onto forward.
    static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Shortest rotation that turns direction from onto direction to.
    static Quaternion fromToRotation(Vector3 from, Vector3 to);
    // The rotation whose columns are the given orthonormal axes (the images of right, up and forward).
    static Quaternion fromBasis(Vector3 right, Vector3 up, Vector3 forward);

    // Spherical interpolation along the shorter arc; slerp clamps t to 0..1.
    static Quaternion slerp(Quaternion a, Quaternion b, float t);
    static Quaternion slerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter arc; t clamped to 0..1.
    static Quaternion lerp(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegrees.
    static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    // The angle in degrees (0..180) of the rotation between a and b.
    static float angle(Quaternion a, Quaternion b);
    static constexpr float dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion inverse(Quaternion q);
    static Quaternion normalize(Quaternion q);
    Quaternion normalized() const { return normalize(*this); }
};

// Composition: (a * b) * v == a * (b * v), so b applies first.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q is taken as unit length).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part.
    Vector3 u(q.x, q.y, q.z);
    Vector3 t = Vector3::cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::cross(u, t);
}

// Equal when the rotations are nearly the same (dot above 1 - 1e-6); q and -q compare unequal.
constexpr bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::dot(a, b) > 1.0f - 1e-6f;
}
constexpr bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

}  // namespace engine
