#pragma once

#include <vector>

#include "engine/core/FrameSystem.hpp"

namespace engine {

// The frame loop. One frame, in this order:
//   input -> fixed steps (each: per-physics-step calls, one physics step with its trigger events)
//   -> per-frame calls -> routines and calls by name resumed -> late per-frame calls -> render
//   -> end of frame (end-of-frame waits, deferred destroys, a requested scene load takes effect,
//      preferences written when changed).
// Fixed steps come from an accumulator of scaled time; pending starts run before the fixed steps and
// again before the per-frame calls.
class Runtime {
public:
    static void addSystem(FrameSystem* system);
    static void removeSystem(FrameSystem* system);
    // Runs one frame that took `realDelta` seconds of real time.
    static void frame(double realDelta);
    // Fixed steps run in the last frame.
    static int lastFixedSteps();
    // How far the scaled clock stands between the last fixed step and the next, 0..1 (for drawing
    // moving bodies between two physics steps).
    static float fixedStepAlpha();
    // Empties the world, clocks, input and scene state (tests, tools).
    static void reset();
};

}  // namespace engine
