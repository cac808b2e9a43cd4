// One frame of a scene of 2,000 objects with 3 components each (per-frame and per-physics-step calls)
// and 200 running routines.
#include <benchmark/benchmark.h>

#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/headless/HeadlessRunner.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"

using namespace engine;

namespace {

// Measures what one HeadlessRunner step costs when objects have work in update, fixedUpdate and
// lateUpdate, and some also run a routine. BM_EngineFrame loads an empty scene, fills it with
// objects that carry all three components, and runs two untimed steps before the timed loop. The
// loop holds nothing but the step, so building the scene stays out of the result.
class Spinner : public Component {
public:
    float angle = 0;
    void update() override {
        angle += 90.f * Time::deltaTime();
        transform().setLocalRotation(Quaternion::euler(0, angle, 0));
    }
};

class Drifter : public Component {
public:
    Vector3 velocity{0.1f, 0, 0};
    void fixedUpdate() override { transform().setLocalPosition(transform().localPosition() + velocity * Time::deltaTime()); }
};

class Ticker : public Component {
public:
    int ticks = 0;
    void lateUpdate() override { ++ticks; }
    Routine Pulse() {
        for (;;) {
            // At 1/60 s a frame the wait spans about six frames, so in most steps the routine is
            // still waiting.
            co_await WaitForSeconds(0.1f);
            ++ticks;
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Log::setEcho(false);
    Runtime::reset();
    Preferences::open(std::filesystem::temp_directory_path() / "bench-engine-prefs.json");
    HeadlessRunner runner(1.f / 60.f);
    runner.loadSceneFromText(R"({"objects": []})", "bench");
    SceneObject* root = SceneObject::create("Root");
    for (int i = 0; i < 2000; ++i) {
        SceneObject* o = SceneObject::create("Object" + std::to_string(i), i % 10 ? root->child(i - i % 10) : root);
        o->addComponent<Spinner>();
        o->addComponent<Drifter>();
        auto* t = o->addComponent<Ticker>();
        // True for i = 0, 10, ... 1990, and Pulse never returns.
        if (i % 10 == 0) t->startRoutine("pulse", t->Pulse());
    }
    runner.step(2);
    for (auto _ : state) runner.step(1);
    // Both counts come from the live world, so they are read before the reset below.
    state.counters["objects"] = double(World::current().objectCount());
    state.counters["routines"] = double(World::current().routines().count());
    Runtime::reset();
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
