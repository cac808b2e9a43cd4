#pragma once

#include <cstdint>

namespace engine {

// A mesh uploaded to a GLRenderer; 0 is none.
struct MeshId {
    std::uint32_t value = 0;
    bool valid() const { return value != 0; }
    explicit operator bool() const { return valid(); }
    friend bool operator==(MeshId a, MeshId b) = default;
};

}  // namespace engine
