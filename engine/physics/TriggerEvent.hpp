#pragma once

#include <cstdint>

#include "engine/physics/BodyId.hpp"

namespace engine {

// A trigger collider began (Entered) or stopped (Exited) overlapping another collider. Reported once per
// pair of colliders per change, after the step in which it happened.
struct TriggerEvent {
    enum class Kind { Entered, Exited };
    Kind kind = Kind::Entered;
    BodyId triggerBody;
    BodyId otherBody;
    std::uint64_t triggerUserData = 0;  // of the trigger collider
    std::uint64_t otherUserData = 0;    // of the other collider (itself a trigger when both are)
};

}  // namespace engine
