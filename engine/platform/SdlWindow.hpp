#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// The game's window with an OpenGL 3.3 core context, made current on creation. With the environment
// variable SDL_VIDEODRIVER=offscreen (or Options::offscreen) there is no window on screen: SDL's
// offscreen driver gives an EGL pbuffer on Mesa's software renderer, of the asked pixel size.
class SdlWindow {
public:
    struct Options {
        std::string title = "Offroad";
        int width = 1280;  // pixels
        int height = 720;
        bool resizable = true;
        bool vsync = true;       // ignored offscreen
        int msaaSamples = 0;     // 0 = none, else usually 4
        bool offscreen = false;  // force the offscreen driver
    };
    struct Size {
        int width = 0;
        int height = 0;
    };

    // Nothing, with the reason in `error` and the log, when SDL or the context cannot be had.
    static std::unique_ptr<SdlWindow> create(const Options& options, std::string* error = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The drawable size in pixels, which follows resizes on a real display.
    Size size() const;
    bool offscreen() const { return offscreen_; }
    void makeCurrent();
    void swapBuffers();
    void setTitle(const std::string& title);
    // The GL renderer's name, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& glRendererName() const { return rendererName_; }
    // For the platform's event loop (resize and input events come from SDL there).
    SDL_Window* sdlWindow() const { return window_; }

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    std::string rendererName_;
};

}  // namespace engine
