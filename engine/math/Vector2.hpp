/*
 * Plain value arithmetic on pairs of floats. The compound operators change the object in place,
 * while the static helpers and free operators take copies and return a new value. Lengths come
 * from sqrMagnitude through magnitude, which normalized, distance and moveTowards build on.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.hpp"

namespace engine {

// A 2D vector or point in floats (UI pixels, texture coordinates, stick axes).
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    // 0 is x, 1 is y.
    float& operator[](int i) { return i == 0 ? x : y; }
    // Callers keep i to 0 or 1; any value other than 0 reads y.
    float operator[](int i) const { return i == 0 ? x : y; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit length copy; vectors shorter than 1e-5 give zero.
    Vector2 normalized() const {
        // (3, 4) has length 5 and gives (0.6, 0.8); the length test below keeps a near-zero m out
        // of the division.
        float m = magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : zero();
    }

    static float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
    static Vector2 lerp(Vector2 a, Vector2 b, float t) { return lerpUnclamped(a, b, Mathf::clamp01(t)); }
    // t is used as given, so it can extrapolate: from (0, 0) to (2, 4), t = 1.5 gives (3, 6).
    static Vector2 lerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 moveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 to(target.x - current.x, target.y - current.y);
        float dist = to.magnitude();
        // Returning target itself avoids overshoot and rounding drift. The zero test matters for a
        // negative maxDelta, where equal points would otherwise divide 0 by 0.
        if (dist <= maxDelta || dist == 0.0f) return target;
        // From (0, 0) towards (3, 4) with maxDelta 1, dist is 5 and the result is (0.6, 0.8).
        return {current.x + to.x / dist * maxDelta, current.y + to.y / dist * maxDelta};
    }
    static Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 min(Vector2 a, Vector2 b) { return {Mathf::min(a.x, b.x), Mathf::min(a.y, b.y)}; }
    static Vector2 max(Vector2 a, Vector2 b) { return {Mathf::max(a.x, b.x), Mathf::max(a.y, b.y)}; }

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator*(Vector2 a, float s) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator*(float s, Vector2 a) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator/(Vector2 a, float s) {
    return {a.x / s, a.y / s};
}
constexpr bool operator==(Vector2 a, Vector2 b) {
    // Exact comparison without tolerance; a NaN component makes a vector unequal even to itself.
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}

}  // namespace engine
