#pragma once

namespace engine {

// The frame's clocks. Scaled time follows the time scale; real time does not. Inside a fixed step,
// deltaTime() is the fixed step (0.02 s). Frame times are capped at maximumDeltaTime() (1/3 s).
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();               // scaled clock, seconds since start
    static float unscaledTime();       // real clock, seconds since start
    static float realtimeSinceStartup();
    static float fixedDeltaTime() { return kFixedStep; }
    static float fixedTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static float maximumDeltaTime() { return kMaxDelta; }
    static long long frameCount();
    static bool inFixedStep();

    // Full-precision clocks for the engine's own waits.
    static double timeExact();
    static double realTimeExact();

    // Frame loop only.
    static void beginFrame(double realDelta);
    static void beginFixedStep();
    static void endFixedStep();
    static void endFrame();
    static void reset();

    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxDelta = 1.f / 3.f;
};

}  // namespace engine
