#pragma once

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// A world position (metres) and rotation of a body or wheel.
struct PhysicsPose {
    Vector3 position;
    Quaternion rotation;

    // Position lerped and rotation slerped, t clamped to 0..1 (0 gives a, 1 gives b).
    static PhysicsPose lerp(const PhysicsPose& a, const PhysicsPose& b, float t) {
        return {Vector3::lerp(a.position, b.position, t), Quaternion::slerp(a.rotation, b.rotation, t)};
    }
};

}  // namespace engine
