#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/SdlWindow.hpp"
#include "engine/render/GLRenderer.hpp"

namespace testsupport {

// A hidden window on SDL's offscreen driver with a renderer on it, for the tests that draw.
struct OffscreenGL {
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::GLRenderer> renderer;
    std::string error;  // why window or renderer is missing
};

// Headless whatever the caller's environment.
inline OffscreenGL openOffscreenGL(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    OffscreenGL gl;
    engine::SdlWindow::Options o;
    o.width = width;
    o.height = height;
    o.offscreen = true;
    gl.window = engine::SdlWindow::create(o, &gl.error);
    if (gl.window) gl.renderer = engine::GLRenderer::create(&gl.error);
    return gl;
}

}  // namespace testsupport
