#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/ColliderDesc.hpp"

namespace engine {

// Static bodies never move; kinematic ones are moved by the caller and push dynamic ones; dynamic ones
// are moved by forces, gravity and contacts.
enum class BodyType { Static, Dynamic, Kinematic };

// Everything needed to create a body. A body needs at least one collider.
struct BodyDesc {
    std::string name;  // used in error messages only
    BodyType type = BodyType::Dynamic;
    Vector3 position;
    Quaternion rotation;

    float mass = 1.0f;          // kg (dynamic and kinematic bodies); must be > 0
    float drag = 0.0f;          // 1/s: velocity *= 1 / (1 + drag * dt) each step
    float angularDrag = 0.05f;  // 1/s: angular velocity *= 1 / (1 + angularDrag * dt) each step
    bool useGravity = true;
    bool canSleep = true;  // bodies with wheels never sleep
    // Body-local centre of mass; when empty, the volume-weighted centre of the solid colliders.
    std::optional<Vector3> centerOfMass;

    float friction = 0.6f;     // contact friction of all its colliders
    float restitution = 0.0f;  // bounciness, 0..1
    int layer = 0;             // collision layer, 0..31
    std::uint64_t userData = 0;

    std::vector<ColliderDesc> colliders;
};

}  // namespace engine
