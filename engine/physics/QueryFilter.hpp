#pragma once

#include <cstdint>

#include "engine/physics/BodyId.hpp"

namespace engine {

// What a raycast or sphere cast may hit.
struct QueryFilter {
    BodyId ignoreBody;                      // every collider of this body is skipped
    std::uint32_t layerMask = 0xFFFFFFFFu;  // bit n set: layer n can be hit
    bool hitTriggers = false;
};

}  // namespace engine
