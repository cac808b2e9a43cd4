#pragma once

#include <cmath>
#include <limits>

namespace engine {

// Scalar helpers in 32-bit floats; angles in degrees unless a name says radians.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Smallest normal positive float.
    static constexpr float Epsilon = 1.17549435e-38f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

    static constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
    static constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where v lies between a and b, clamped to 0..1; 0 when a == b.
    static constexpr float inverseLerp(float a, float b, float v) {
        return a != b ? clamp01((v - a) / (b - a)) : 0.0f;
    }

    static float moveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + sign(target - current) * maxDelta;
    }

    // Shortest signed difference from current to target, in (-180, 180].
    static float deltaAngle(float current, float target) {
        float delta = repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }

    static float moveTowardsAngle(float current, float target, float maxDelta) {
        float delta = deltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return moveTowards(current, current + delta, maxDelta);
    }

    static float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

    // Critically damped spring towards target. smoothTime is roughly the seconds to reach it (floored at
    // 0.0001); the speed is capped at maxSpeed; currentVelocity carries over between calls. Never passes
    // the target.
    static float smoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
        smoothTime = max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float originalTarget = target;
        float maxChange = maxSpeed * smoothTime;
        float change = clamp(current - target, -maxChange, maxChange);
        target = current - change;
        float temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * decay;
        float output = target + (change + temp) * decay;
        if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
            output = originalTarget;
            currentVelocity = 0.0f;
        }
        return output;
    }

    // Hermite ease between from and to; t clamped to 0..1.
    static constexpr float smoothStep(float from, float to, float t) {
        t = clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // t wrapped into 0..length.
    static float repeat(float t, float length) {
        return clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // t bounced between 0 and length.
    static float pingPong(float t, float length) {
        t = repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }

    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static bool approximately(float a, float b) {
        return std::fabs(b - a) < max(1e-6f * max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // Halves round to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static int roundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
    static int floorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int ceilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    static float round(float f) { return std::nearbyint(f); }
    static float floor(float f) { return std::floor(f); }
    static float ceil(float f) { return std::ceil(f); }

    static constexpr float abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr int abs(int v) { return v < 0 ? -v : v; }
    static constexpr float min(float a, float b) { return a < b ? a : b; }
    static constexpr int min(int a, int b) { return a < b ? a : b; }
    static constexpr float max(float a, float b) { return a > b ? a : b; }
    static constexpr int max(int a, int b) { return a > b ? a : b; }
    static float sqrt(float f) { return std::sqrt(f); }
    static float pow(float f, float p) { return std::pow(f, p); }
    static float exp(float f) { return std::exp(f); }
    static float log(float f) { return std::log(f); }
    static float log10(float f) { return std::log10(f); }
    // Trigonometry in radians.
    static float sin(float r) { return std::sin(r); }
    static float cos(float r) { return std::cos(r); }
    static float tan(float r) { return std::tan(r); }
    static float atan(float f) { return std::atan(f); }
    static float atan2(float y, float x) { return std::atan2(y, x); }
    static float asin(float f) { return std::asin(f); }
    static float acos(float f) { return std::acos(f); }
};

}  // namespace engine
