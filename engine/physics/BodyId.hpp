#pragma once

#include <cstdint>

namespace engine {

// Opaque handle of a rigid body in a PhysicsScene. A default handle, or one whose body was destroyed,
// is invalid; a reused slot gets a new generation so old handles never alias a new body.
struct BodyId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    constexpr bool valid() const { return generation != 0; }
    constexpr explicit operator bool() const { return valid(); }
    friend constexpr bool operator==(BodyId a, BodyId b) = default;
};

}  // namespace engine
