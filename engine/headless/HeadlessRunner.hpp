#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyCode.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

// Drives the engine without a window: loads a scene, steps frames at a chosen frame time and injects
// keys and pointer events. Time moves only when asked.
class HeadlessRunner {
public:
    explicit HeadlessRunner(float frameTime = 1.f / 60.f) : frameTime_(frameTime) {}

    bool loadScene(const std::string& name);
    bool loadSceneFromText(const std::string& json, const std::string& name = "test");

    void setFrameTime(float seconds) { frameTime_ = seconds; }
    float frameTime() const { return frameTime_; }
    void step(int frames = 1);
    // Steps whole frames until at least `seconds` of real time have passed.
    void stepSeconds(float seconds);

    void holdKey(KeyCode key);
    void releaseKey(KeyCode key);
    // Down in the next frame, up in the one after.
    void pressKey(KeyCode key);
    void pointerDown(Vector2 screen, int id = -1);
    void pointerMove(Vector2 screen, int id = -1);
    void pointerUp(Vector2 screen, int id = -1);
    // Down, then up in the following frame, at one place.
    void click(Vector2 screen);

    long long framesRun() const { return frames_; }

private:
    float frameTime_;
    long long frames_ = 0;
    std::vector<KeyCode> releaseNext_;
};

}  // namespace engine
