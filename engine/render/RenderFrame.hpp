#pragma once

#include <vector>

#include "engine/render/CameraPass.hpp"
#include "engine/render/UiDraw.hpp"

namespace engine {

// Everything one frame shows: the cameras in order (later ones draw over earlier ones), then the UI.
struct RenderFrame {
    int width = 0;  // pixels of the drawable
    int height = 0;
    std::vector<CameraPass> cameras;
    std::vector<UiDraw> ui;
};

}  // namespace engine
