/*
 * Runs the engine's frames: each one advances the clocks, turns raw input into frame state, spends
 * scaled time in fixed physics steps, then updates, renders and cleans up. The registered systems
 * and the current world are called in turn, so their order here decides what each of them sees.
 * Unspent time and the last step count stay in one shared State between frames.
 */
#include "engine/core/Runtime.hpp"

#include <algorithm>

#include "engine/core/Preferences.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"

namespace engine {

namespace {
struct State {
    std::vector<FrameSystem*> systems;
    double accumulator = 0;
    int fixedSteps = 0;
};
State& st() {
    static State s;
    return s;
}
// More fixed steps than this in one frame means the machine cannot keep up; the rest is dropped.
constexpr int kMaxFixedStepsPerFrame = 17;
}  // namespace

// Keeps the bare pointer without owning it and ignores a system that is already registered.
void Runtime::addSystem(FrameSystem* system) {
    if (std::find(st().systems.begin(), st().systems.end(), system) == st().systems.end())
        st().systems.push_back(system);
}

void Runtime::removeSystem(FrameSystem* system) { std::erase(st().systems, system); }

int Runtime::lastFixedSteps() { return st().fixedSteps; }

// With 0.005 s left in the accumulator this gives 0.005 / 0.02 = 0.25.
float Runtime::fixedStepAlpha() { return float(std::clamp(st().accumulator / Time::kFixedStep, 0.0, 1.0)); }

void Runtime::frame(double realDelta) {
    auto& s = st();
    World& world = World::current();
    // Iterates over a copy, so a system may add or remove systems during the frame. An added one
    // gets its first call next frame; a removed one is still called until this frame ends and must
    // live that long.
    auto systems = s.systems;

    Time::beginFrame(realDelta);
    // Systems poll before Input::beginFrame(), so events they feed here already count in this
    // frame.
    for (auto* sys : systems) sys->pollInput();
    Input::beginFrame(Time::unscaledDeltaTime());

    world.runStarts();
    s.accumulator += Time::deltaTime();
    s.fixedSteps = 0;
    // The small tolerance keeps rounding from delaying a step that is due. At 1/60 s a frame, the
    // first frame runs no step and the second one (0.033 s), leaving about 0.013 s.
    while (s.accumulator + 1e-9 >= Time::kFixedStep) {
        s.accumulator -= Time::kFixedStep;
        // The time was already subtracted, so skipping here drops the step instead of carrying it
        // over. From an empty accumulator, a capped 1/3 s frame at scale 2 holds 33 steps: 17 run
        // and 16 are dropped.
        if (s.fixedSteps >= kMaxFixedStepsPerFrame) continue;
        Time::beginFixedStep();
        world.runFixedUpdate();
        for (auto* sys : systems) sys->physicsStep(Time::kFixedStep);
        Time::endFixedStep();
        s.fixedSteps++;
    }
    for (auto* sys : systems) sys->afterFixedSteps();

    world.runStarts();
    world.runUpdate();
    world.routines().resumeFrame(Time::frameCount(), Time::timeExact(), Time::realTimeExact());
    world.runTimers();
    world.runLateUpdate();
    for (auto* sys : systems) sys->render();

    world.routines().resumeEndOfFrame();
    world.processDestroys();
    if (SceneManager::loadPending()) {
        SceneManager::applyPendingLoad();
        for (auto* sys : systems) sys->sceneLoaded();
    }
    for (auto* sys : systems) sys->endFrame();
    Preferences::store().autosave(Time::realTimeExact());
    Time::endFrame();
}

// Registered systems stay registered.
void Runtime::reset() {
    World::reset();
    Time::reset();
    Input::reset();
    SceneManager::reset();
    st().accumulator = 0;
    st().fixedSteps = 0;
}

}  // namespace engine
