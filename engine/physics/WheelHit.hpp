#pragma once

#include <cstdint>

#include "engine/math/Vector3.hpp"
#include "engine/physics/BodyId.hpp"

namespace engine {

// Where and how a grounded wheel touches the ground, as of the last step.
struct WheelHit {
    Vector3 point;              // world contact point, m
    Vector3 normal;             // ground normal
    Vector3 forwardDir;         // rolling direction in the ground plane (steering included)
    Vector3 sidewaysDir;        // normal x forwardDir: to the wheel's right
    float force = 0.0f;         // suspension (normal) force, N
    float forwardSlip = 0.0f;   // (spin * radius - forward speed) / max(|forward speed|, 1 m/s); > 0 driving
    float sidewaysSlip = 0.0f;  // slip angle, rad; > 0 when the contact slides to the right
    BodyId body;                // the ground
    std::uint64_t colliderUserData = 0;
};

}  // namespace engine
