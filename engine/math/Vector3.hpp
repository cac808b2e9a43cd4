/*
 * Arithmetic and geometry on float triples, passed by value and without shared state. Short
 * operations are defined in the struct; those that need the free operators are declared there and
 * defined inline after them. Projection, clamping and damping build on dot, sqrMagnitude and one
 * another. smoothDamp is the one function that carries state between calls, in the velocity its
 * caller keeps and passes back.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

// A 3D vector or point in floats. Y up, +Z forward, +X right (left-handed); metres in the world.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    // z keeps its member default of 0.
    constexpr Vector3(float x, float y) : x(x), y(y) {}
    // A 2D vector lies in the XY plane (z = 0).
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}
    // Drops z, so converting back does not restore a point off the XY plane.
    constexpr Vector2 toVector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // 0 is x, 1 is y, 2 is z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    // Callers keep i to 0..2; any value other than 0 and 1 reads z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit length copy; vectors shorter than 1e-5 give zero.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
    }

    static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // cross(right, up) == forward.
    static constexpr Vector3 cross(Vector3 a, Vector3 b) {
        // Order matters, since swapping a and b negates the result. Right (1, 0, 0) with up (0, 1,
        // 0) leaves only z = 1 * 1 - 0 * 0, which is forward.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vector3 a, Vector3 b) {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
    }
    static Vector3 lerp(Vector3 a, Vector3 b, float t) { return lerpUnclamped(a, b, Mathf::clamp01(t)); }
    // t outside 0..1 extrapolates along the line through a and b.
    static constexpr Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta);
    static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 min(Vector3 a, Vector3 b) {
        return {Mathf::min(a.x, b.x), Mathf::min(a.y, b.y), Mathf::min(a.z, b.z)};
    }
    static constexpr Vector3 max(Vector3 a, Vector3 b) {
        return {Mathf::max(a.x, b.x), Mathf::max(a.y, b.y), Mathf::max(a.z, b.z)};
    }

    // The part of v along onNormal (which need not be unit length); zero for a zero normal.
    static Vector3 project(Vector3 v, Vector3 onNormal);
    // What remains of v once its part along planeNormal is removed; a zero normal removes nothing
    // and returns v.
    static Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal);
    // Unsigned angle in degrees, 0..180; 0 when either vector is (near) zero.
    static float angle(Vector3 from, Vector3 to) {
        // One square root of the product gives the same value as multiplying the two lengths.
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the ratio of parallel vectors just past 1, where acos would return
        // NaN; the clamp prevents that.
        return std::acos(Mathf::clamp(dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle in degrees, -180..180; positive when turning from onto to is a positive angleAxis rotation
    // about axis (signedAngle(forward, right, up) == 90).
    static float signedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // Only the sign comes from axis, so its length does not matter. The size is the full angle
        // between the vectors, not the angle seen along axis.
        return angle(from, to) * Mathf::sign(dot(axis, cross(from, to)));
    }
    static Vector3 clampMagnitude(Vector3 v, float maxLength);
    // Critically damped spring as Mathf::smoothDamp, on the vector as a whole: maxSpeed caps the length of
    // the change, and the result never passes the target.
    static Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(Vector3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator*(float s, Vector3 a) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator/(Vector3 a, float s) {
    return {a.x / s, a.y / s, a.z / s};
}
constexpr bool operator==(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(Vector3 a, Vector3 b) {
    return !(a == b);
}

inline Vector3 Vector3::moveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 to = target - current;
    float dist = to.magnitude();
    // Tested before the division below, so dist is nonzero there and a step that would reach the
    // target ends exactly on it.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + to * (maxDelta / dist);
}

inline Vector3 Vector3::project(Vector3 v, Vector3 onNormal) {
    float sqr = dot(onNormal, onNormal);
    // The limit applies to the squared length and keeps the division below away from zero.
    if (sqr < Mathf::Epsilon) return zero();
    // Dividing by the squared length replaces normalising: v (2, 3, 0) on (0, 2, 0) has dot 6 and
    // sqr 4, so the factor is 1.5 and the result (0, 3, 0).
    return onNormal * (dot(v, onNormal) / sqr);
}

inline Vector3 Vector3::projectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - project(v, planeNormal);
}

inline Vector3 Vector3::clampMagnitude(Vector3 v, float maxLength) {
    float sqr = v.sqrMagnitude();
    // Comparing squares skips the root for short vectors, and a zero vector leaves here before the
    // division.
    if (sqr <= maxLength * maxLength) return v;
    // (3, 4, 0) limited to 2 is scaled by 2 / 5 and becomes (1.2, 1.6, 0).
    return v * (maxLength / std::sqrt(sqr));
}

inline Vector3 Vector3::smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                                   float maxSpeed, float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of exp(-x): at x = 1 it gives 1 / 2.715 = 0.3683, against 0.3679.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Kept for the overshoot test, because target is replaced below.
    Vector3 originalTarget = target;
    Vector3 change = clampMagnitude(current - target, maxSpeed * smoothTime);
    // When change was shortened, this pulls the spring's goal closer to current, which is how
    // maxSpeed takes effect.
    target = current - change;
    // Computed once from the old velocity; both the new velocity and the output need it, so
    // velocity may only be overwritten afterwards.
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    // The dot product is positive when the output lies beyond the target as seen from current.
    // Going from 0 to 10 on one axis with output 10.2 gives 10 * 0.2 = 2, so the result snaps to
    // 10.
    if (dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        // Leftover speed would carry the next call past the target again.
        velocity = zero();
    }
    return output;
}

}  // namespace engine
