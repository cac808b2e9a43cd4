#pragma once

#include <cstdint>

namespace engine {

// Opaque handle of a wheel in a PhysicsScene; invalid when default or once the wheel (or its body) is gone.
struct WheelId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    constexpr bool valid() const { return generation != 0; }
    constexpr explicit operator bool() const { return valid(); }
    friend constexpr bool operator==(WheelId a, WheelId b) = default;
};

}  // namespace engine
