// One level of track1 simulated headless (logic and physics, no drawing), driven from the countdown to its
// end by the reference driver: simulated seconds per wall second ("sim_per_wall"), at the game's 60 frames
// per second and at one physics step per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/headless/HeadlessRunner.hpp"
#include "engine/headless/ToolDataFolder.hpp"
#include "engine/platform/EngineTypes.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "game/GameTypes.hpp"
#include "game/boot/Globals.hpp"
#include "tests/support/driver/LevelAutopilot.hpp"

namespace {

void BM_Track1Level(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const float dt = state.range(1) == 60 ? 1.0f / 60.0f : 0.02f;
    engine::ToolDataFolder data("bench_level", std::nullopt);
    engine::Log::setEcho(false);
    engine::registerEngineTypes();
    game::registerGameTypes();
    double simulated = 0;
    testsupport::LevelRunResult last;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Runtime::reset();
        game::Globals::levelToggleTriggers.clear();
        game::Globals::selectedLevelIndex = level;
        game::Globals::selectedCar = 0;
        engine::HeadlessRunner runner{dt};
        if (!runner.loadScene("track1")) {
            state.SkipWithError("track1 does not load");
            return;
        }
        std::string error;
        const auto route = testsupport::LevelAutopilot::currentRoute(error);
        if (route.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.ResumeTiming();
        last = testsupport::LevelAutopilot::run(runner, route, 400.0f);
        simulated += last.simulated;
    }
    state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["level_time_s"] = last.time;
    state.counters["fuel_left"] = last.fuelLeft;
    state.SetLabel(testsupport::LevelAutopilot::describe(last));
}

BENCHMARK(BM_Track1Level)
    ->ArgsProduct({{0, 1, 2, 3}, {60, 50}})
    ->ArgNames({"level", "fps"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
