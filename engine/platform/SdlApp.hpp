#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/FrameSystem.hpp"
#include "engine/platform/SdlWindow.hpp"

namespace engine {

// The desktop backend: a window with its GL context, SDL's events turned into the engine's input, the
// sound device, and the frame loop held to the target frame rate.
class SdlApp : public FrameSystem {
  public:
    struct Options {
        SdlWindow::Options window;
        std::string firstScene = "startup";
        // Stop after this many seconds of real time (0: run until quit); for smoke runs.
        double maxSeconds = 0;
        bool silent = false;
        // Draw as fast as the machine allows: no frame-rate target, no waiting for the display.
        bool uncapped = false;
        // Called right after each frame is handed to the window.
        std::function<void()> presented;
    };
    // Makes the renderer once the window and its context exist (the renderer draws in the render phase).
    using RendererFactory = std::function<std::unique_ptr<FrameSystem>(SdlWindow&)>;

    // Runs the game; returns the process exit code.
    static int run(const Options& options, const RendererFactory& makeRenderer = {});

    void pollInput() override;

  private:
    explicit SdlApp(SdlWindow& window) : window_(window) {}
    SdlWindow& window_;
};

}  // namespace engine
