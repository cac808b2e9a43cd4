#pragma once

#include <cstdint>

#include "engine/math/Rect.hpp"

namespace engine {

// One laid-out glyph: where it goes and its place in the font atlas' picture, both in pixels with the
// origin top left and y down (atlas pixels stay valid when the atlas grows).
struct GlyphQuad {
    Rect rect;
    Rect source;
    char32_t codepoint = 0;
};

}  // namespace engine
