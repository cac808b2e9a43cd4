#pragma once

#include <cstdint>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/WheelFrictionCurve.hpp"

namespace engine {

// Set-up of one wheel on a body. The mount is the top of the suspension in body-local space: the wheel
// centre hangs from it along the mount's -up, suspensionDistance at full extension.
struct WheelSettings {
    Vector3 mountPosition;     // body-local, m
    Quaternion mountRotation;  // body-local; its forward is the unsteered rolling direction

    float mass = 20.0f;               // kg; spin inertia is mass * radius^2 / 2
    float radius = 0.5f;              // m, > 0
    float suspensionDistance = 0.3f;  // travel, m
    float spring = 35000.0f;          // N/m
    float damper = 4500.0f;           // N·s/m
    float targetPosition = 0.5f;      // rest point along the travel: 0 fully extended, 1 fully compressed
    // Tyre and suspension forces act this far above the contact point along the suspension (about 0.3 m
    // below the centre of a 0.5 m wheel), m. Higher lowers the body's roll in turns.
    float forceAppPointDistance = 0.2f;
    WheelFrictionCurve forwardFriction = WheelFrictionCurve::forwardDefault();
    WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::sidewaysDefault();
    // Sweep a sphere of the wheel's radius instead of casting a ray, so steps and bumps ahead of the
    // contact point are felt; a little dearer.
    bool sphereCast = false;
    std::uint64_t userData = 0;
};

}  // namespace engine
