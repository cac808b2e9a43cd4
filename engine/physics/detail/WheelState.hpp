#pragma once

#include <cstdint>

#include "engine/physics/WheelHit.hpp"
#include "engine/physics/WheelId.hpp"
#include "engine/physics/WheelSettings.hpp"

namespace engine::detail {

// One wheel: its set-up, the caller's inputs and what the last step found.
struct WheelState {
    WheelId id;
    std::uint32_t bodySlot = 0;
    WheelSettings settings;

    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;  // degrees

    float spin = 0.0f;       // rad/s, > 0 rolling forward
    float spinAngle = 0.0f;  // rad, kept in [0, 2 pi)
    float compression = 0.0f;
    Vector3 groundPoint;  // world, where the suspension axis met the ground at the last cast
    bool hasGroundPoint = false;
    bool grounded = false;
    WheelHit hit;
};

}  // namespace engine::detail
