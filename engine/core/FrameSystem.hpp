#pragma once

namespace engine {

// A part of the engine that takes its turn in the frame (input device, physics, renderer, audio).
// Each phase is optional.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void pollInput() {}
    // One physics step of Time::fixedDeltaTime(), with its trigger events.
    virtual void physicsStep(float /*dt*/) {}
    // After the frame's fixed steps, before the per-frame calls (bodies are placed for the frame here).
    virtual void afterFixedSteps() {}
    virtual void render() {}
    virtual void endFrame() {}
    virtual void sceneLoaded() {}
};

}  // namespace engine
