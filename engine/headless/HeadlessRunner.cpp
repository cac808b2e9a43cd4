/*
 * Drives Runtime::frame() with a chosen frame time and queues synthetic input for it. The input
 * methods merely feed events, which take effect in the next frame stepped, so a caller must step
 * after them to see a result. Scene loading passes straight to SceneManager.
 */
#include "engine/headless/HeadlessRunner.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/SceneManager.hpp"

namespace engine {

bool HeadlessRunner::loadScene(const std::string& name) { return SceneManager::loadSceneNow(name); }

bool HeadlessRunner::loadSceneFromText(const std::string& json, const std::string& name) {
    return SceneManager::loadSceneFromText(json, name);
}

void HeadlessRunner::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        Runtime::frame(frameTime_);
        ++frames_;
        // Releases are fed after the frame that saw the key go down, so they wait in the queue for
        // the following frame and the key counts as held for one whole frame.
        for (KeyCode k : releaseNext_) Input::feedKey(k, false);
        releaseNext_.clear();
    }
}

void HeadlessRunner::stepSeconds(float seconds) {
    double done = 0;
    // Runs whole frames, so it may overshoot: 0.04 s at 1/60 s a frame takes three frames, 0.05 s
    // in all. The tolerance avoids an extra frame from rounding.
    while (done + 1e-9 < seconds) {
        step(1);
        done += frameTime_;
    }
}

void HeadlessRunner::holdKey(KeyCode key) { Input::feedKey(key, true); }
void HeadlessRunner::releaseKey(KeyCode key) { Input::feedKey(key, false); }
void HeadlessRunner::pressKey(KeyCode key) {
    Input::feedKey(key, true);
    releaseNext_.push_back(key);
}

namespace {
// A negative id stands for the mouse, where Down and Up become button 0; ids from 0 on are fed as
// fingers.
void pointer(int id, PointerPhase phase, Vector2 p) {
    if (id < 0) {
        if (phase == PointerPhase::Moved)
            Input::feedMouseMove(p);
        else
            Input::feedMouseButton(0, phase == PointerPhase::Down, p);
    } else {
        Input::feedTouch(id, phase, p);
    }
}
}  // namespace

void HeadlessRunner::pointerDown(Vector2 screen, int id) { pointer(id, PointerPhase::Down, screen); }
void HeadlessRunner::pointerMove(Vector2 screen, int id) { pointer(id, PointerPhase::Moved, screen); }
void HeadlessRunner::pointerUp(Vector2 screen, int id) { pointer(id, PointerPhase::Up, screen); }

// Steps one frame itself, but the release is still queued on return and needs another step to take
// effect.
void HeadlessRunner::click(Vector2 screen) {
    pointerDown(screen);
    step(1);
    pointerUp(screen);
}

}  // namespace engine
