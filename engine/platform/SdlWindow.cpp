/*
 * Opens an SDL window with its OpenGL context and closes both again. create() works in a fixed
 * sequence, because each step rests on the one before: video start, GL attributes, window,
 * context, swap interval. A step that fails logs SDL's reason and returns null, and the unfinished
 * object is destroyed on the way out. The other methods pass straight to SDL and rely on the
 * window and context that a successful create() leaves behind.
 */
#include "engine/platform/SdlWindow.hpp"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <cstring>

#include "engine/core/Log.hpp"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::create(const Options& options, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlWindow> {
        const std::string text = "SdlWindow: " + what + ": " + SDL_GetError();
        Log::error(text);
        if (error) *error = text;
        return nullptr;
    };
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL video");

    std::unique_ptr<SdlWindow> w(new SdlWindow());
    const char* driver = SDL_GetCurrentVideoDriver();
    // Asks SDL which driver is really running, since the environment can choose the offscreen one
    // without options.offscreen.
    w->offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;

    // SDL keeps these attributes globally and reads them when the window and context are made, so
    // they come first. The reset drops what an earlier window asked for, such as multisampling.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    if (options.msaaSamples > 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.msaaSamples);
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable && !w->offscreen_) flags |= SDL_WINDOW_RESIZABLE;
    if (w->offscreen_) flags |= SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        // The destructor gives up the video subsystem only when there is a window, so this path
        // does it here. The later failures leave it to the destructor.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("cannot create a " + std::to_string(options.width) + "x" +
                    std::to_string(options.height) + " window");
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail("cannot create an OpenGL 3.3 core context");
    if (SDL_GL_MakeCurrent(w->window_, w->context_) != 0) return fail("cannot make the GL context current");
    // No waiting for a display that does not exist.
    SDL_GL_SetSwapInterval(options.vsync && !w->offscreen_ ? 1 : 0);

    // glGetString needs the current context and may return null, from which no std::string can be
    // built.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    w->rendererName_ = renderer ? renderer : "unknown";
    Log::info(std::string("SdlWindow: ") + (w->offscreen_ ? "offscreen " : "") + "OpenGL " +
              (version ? version : "?") + " on " + w->rendererName_);
    return w;
}

SdlWindow::~SdlWindow() {
    // The context goes before its window, and the video subsystem last, as both depend on it.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

SdlWindow::Size SdlWindow::size() const {
    Size s;
    // On a high-DPI display this can exceed the window's size in screen units: 2560x1440 for a
    // 1280x720 window at scale 2.
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

void SdlWindow::makeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void SdlWindow::swapBuffers() {
    SDL_GL_SwapWindow(window_);
}

void SdlWindow::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace engine
