#include "engine/platform/SdlApp.hpp"

#include <SDL.h>

#include <malloc.h>

#include <algorithm>

#include "engine/audio/Audio.hpp"
#include "engine/audio/ClipCache.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/SceneManager.hpp"

namespace engine {

namespace {

KeyCode keyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            return KeyCode::None;
    }
}

}  // namespace

void SdlApp::pollInput() {
    // Mouse and finger places come in window units; the engine works in drawable pixels from the bottom
    // left, which differ on high-density displays.
    SdlWindow::Size size = window_.size();
    int ww = size.width, wh = size.height;
    if (window_.sdlWindow()) SDL_GetWindowSize(window_.sdlWindow(), &ww, &wh);
    const float sx = ww > 0 ? float(size.width) / float(ww) : 1.f;
    const float sy = wh > 0 ? float(size.height) / float(wh) : 1.f;
    auto flip = [&](int x, int y) {
        return Vector2(float(x) * sx, float(size.height) - 1.f - float(y) * sy);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::quit();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (!e.key.repeat) Input::feedKey(keyOf(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) Input::feedMouseMove(flip(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                Input::feedMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, flip(e.button.x, e.button.y));
                break;
            }
            case SDL_MOUSEWHEEL:
                Input::feedScroll(Vector2(float(e.wheel.x), float(e.wheel.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                     : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                              : PointerPhase::Moved;
                Vector2 p(e.tfinger.x * float(size.width),
                          float(size.height) - 1.f - e.tfinger.y * float(size.height));
                Input::feedTouch(int(e.tfinger.fingerId % 1000), phase, p);
                break;
            }
            case SDL_WINDOWEVENT:
                // Losing the window loses key-up events too: let go of everything rather than drive on.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::releaseAll();
                // The window system may have dropped what was shown: the next frame is drawn afresh.
                if (pictureLost_ &&
                    (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                     e.window.event == SDL_WINDOWEVENT_RESTORED ||
                     e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                    pictureLost_();
                break;
            default:
                break;
        }
    }
}

void SdlApp::keepFreedMemory() {
    // Up to 16 MB of free heap top is kept, grown 2 MB at a time; blocks large enough to be mapped on
    // their own still go back when freed.
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
    mallopt(M_TOP_PAD, 2 << 20);
}

void SdlApp::releaseFreedMemory() {
    malloc_trim(0);
}

int SdlApp::run(const Options& options, const RendererFactory& makeRenderer) {
    keepFreedMemory();
    std::string error;
    SdlWindow::Options windowOptions = options.window;
    if (options.uncapped) windowOptions.vsync = false;
    auto window = SdlWindow::create(windowOptions, &error);
    if (!window) {
        Log::error("No window: " + error);
        return 1;
    }
    Log::info("Rendering with " + window->glRendererName());
    // Clips made in one run are kept for the next (the recipes' text and the build key them).
    Audio::library().setCacheFolder(ClipCache::userFolder());
    Audio::open(options.silent);

    SdlApp app(*window, options.pictureLost);
    Runtime::addSystem(&app);
    std::unique_ptr<FrameSystem> renderer = makeRenderer ? makeRenderer(*window) : nullptr;
    if (renderer) Runtime::addSystem(renderer.get());

    if (!SceneManager::loadSceneNow(options.firstScene) && !SceneManager::showFailure(options.firstScene)) {
        Log::error("The first scene '" + options.firstScene + "' could not be loaded");
        return 1;
    }

    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double elapsed = 0;
    bool firstFrameOfScene = false;
    std::string preloadReleased;  // the scene read ahead whose work is done and its spare memory given back
    while (!Application::quitRequested()) {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - last) / frequency;
        last = now;
        elapsed += dt;
        Runtime::frame(dt);
        // An unchanged picture is left on screen as it is, which spares the window system a copy too.
        const bool reused = options.pictureReused && options.pictureReused();
        if (!reused) window->swapBuffers();
        if (options.frameDone) options.frameDone(!reused);
        if (options.maxSeconds > 0 && elapsed >= options.maxSeconds) break;
        // Once a scene's first frame is shown, what the old scene and the new one's first uploads and
        // shader builds freed goes back, instead of being kept for the frames to come.
        if (firstFrameOfScene) releaseFreedMemory();
        // A scene asked for ahead is read and built in the time left before the next frame; once all of
        // its work ahead is done, what that work freed goes back too.
        const std::string ahead = SceneManager::preloadedSceneName();
        if (!SceneManager::advancePreload() && !ahead.empty() && ahead != preloadReleased) {
            releaseFreedMemory();
            preloadReleased = ahead;
        }
        if (ahead.empty()) preloadReleased.clear();
        int fps = options.uncapped ? 0 : Application::targetFrameRate();
        // Without a swap nothing waits for the display: keep an unchanged screen to the display's pace.
        if (reused && fps <= 0 && !options.uncapped) fps = 60;
        // The frame that loaded a scene showed the old one: the new scene's first frame follows at once.
        const bool loaded = app.sceneJustLoaded_;
        app.sceneJustLoaded_ = false;
        firstFrameOfScene = loaded;
        if (fps > 0 && !window->offscreen() && !loaded) {
            double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
            double wait = 1.0 / fps - spent;
            if (wait > 0.0005) SDL_Delay(Uint32(wait * 1000.0));
        }
    }
    Preferences::save();
    if (renderer) Runtime::removeSystem(renderer.get());
    Runtime::removeSystem(&app);
    Runtime::reset();
    return 0;
}

}  // namespace engine
