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
        // Called after each frame, with whether it was handed to the window.
        std::function<void(bool presented)> frameDone;
        // True when the frame just run left the picture as it was (nothing is handed to the window then),
        // and the call that tells the renderer the window's picture was lost.
        std::function<bool()> pictureReused;
        std::function<void()> pictureLost;
    };
    // Makes the renderer once the window and its context exist (the renderer draws in the render phase).
    using RendererFactory = std::function<std::unique_ptr<FrameSystem>(SdlWindow&)>;

    // Keeps freed heap memory for reuse instead of handing it back to the system after every large free:
    // the software renderer frees and takes again big blocks many times a frame, and giving them back
    // costs page faults each time. Called by run(); for tools that draw like the game.
    static void keepFreedMemory();
    // Gives the freed heap memory kept back to the system at once (also what lies between blocks in use),
    // for moments after a burst of work (a scene's first frame, a scene made ready ahead), never per frame.
    static void releaseFreedMemory();

    // Runs the game; returns the process exit code.
    static int run(const Options& options, const RendererFactory& makeRenderer = {});

    void pollInput() override;
    void sceneLoaded() override {
        sceneJustLoaded_ = true;
        // What the old scene held goes back before the new one's first frame takes what it needs.
        releaseFreedMemory();
    }

  private:
    explicit SdlApp(SdlWindow& window, std::function<void()> pictureLost)
        : window_(window), pictureLost_(std::move(pictureLost)) {}
    SdlWindow& window_;
    std::function<void()> pictureLost_;
    bool sceneJustLoaded_ = false;
};

}  // namespace engine
