#pragma once

#include <optional>

#include "engine/math/Rect.hpp"

namespace engine {

// What a graphic needs to turn itself into UiDraws: the screen, and the opacity and clipping that the
// objects above it impose.
struct UiDrawContext {
    int screenWidth = 0;  // pixels
    int screenHeight = 0;
    float alpha = 1.0f;  // product of the visibility groups above, 0..1
    // Screen pixels, origin bottom left, y up (the interface's world space); nothing: no clipping.
    std::optional<Rect> clip;
};

}  // namespace engine
