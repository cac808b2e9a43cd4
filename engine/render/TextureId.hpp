#pragma once

#include <cstdint>

namespace engine {

// A texture uploaded to a GLRenderer; 0 is none (drawn as plain white).
struct TextureId {
    std::uint32_t value = 0;
    bool valid() const { return value != 0; }
    explicit operator bool() const { return valid(); }
    friend bool operator==(TextureId a, TextureId b) = default;
};

}  // namespace engine
