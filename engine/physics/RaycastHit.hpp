#pragma once

#include <cstdint>

#include "engine/math/Vector3.hpp"
#include "engine/physics/BodyId.hpp"

namespace engine {

// The nearest hit of a raycast or sphere cast.
struct RaycastHit {
    Vector3 point;          // world contact point, m
    Vector3 normal;         // unit surface normal, facing the caster
    float distance = 0.0f;  // along the cast from its origin (for sphere casts: of the sphere's centre), m
    BodyId body;
    std::uint64_t colliderUserData = 0;
};

}  // namespace engine
