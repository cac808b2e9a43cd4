/*
 * Holds the scaled, real and fixed clocks in one global Clock that beginFrame() and
 * beginFixedStep() advance and the getters read. While a fixed step is open, the delta getters and
 * time() answer with fixed-step values instead of the frame's.
 */
#include "engine/core/Time.hpp"

#include <algorithm>

namespace engine {

namespace {
struct Clock {
    double scaled = 0, real = 0, fixed = 0;
    double delta = 0, unscaledDelta = 0;
    float scale = 1.f;
    long long frame = 0;
    bool inFixed = false;
};
Clock clock;
}  // namespace

float Time::deltaTime() { return clock.inFixed ? kFixedStep : float(clock.delta); }
float Time::unscaledDeltaTime() { return clock.inFixed ? kFixedStep : float(clock.unscaledDelta); }
float Time::time() { return clock.inFixed ? float(clock.fixed) : float(clock.scaled); }
float Time::unscaledTime() { return float(clock.real); }
float Time::realtimeSinceStartup() { return float(clock.real); }
float Time::fixedTime() { return float(clock.fixed); }
float Time::timeScale() { return clock.scale; }
// Negative scales become 0, so scaled time can stand still but never run backwards.
void Time::setTimeScale(float scale) { clock.scale = std::max(0.f, scale); }
long long Time::frameCount() { return clock.frame; }
bool Time::inFixedStep() { return clock.inFixed; }
double Time::timeExact() { return clock.scaled; }
double Time::realTimeExact() { return clock.real; }

void Time::beginFrame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    clock.frame++;
    clock.real += realDelta;
    clock.unscaledDelta = realDelta;
    // The cap applies before the scale and to scaled time alone: a 1 s frame at scale 2 adds 0.67
    // s to the scaled clock but the full 1 s to the real one.
    clock.delta = std::min(realDelta, double(kMaxDelta)) * clock.scale;
    clock.scaled += clock.delta;
}

void Time::beginFixedStep() {
    clock.inFixed = true;
    // Advances per step actually run, so dropped steps leave this clock behind the scaled one.
    clock.fixed += kFixedStep;
}

void Time::endFixedStep() { clock.inFixed = false; }
void Time::endFrame() {}
void Time::reset() { clock = Clock{}; }

}  // namespace engine
