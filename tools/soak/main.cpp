// soak: loads scenes or runs levels back to back, headless, and reports resident memory every 10 rounds.
//
//   soak scenes [--rounds N] [--frames F] [SCENE...]     every scene of assets/scenes by default, in turn
//   soak levels <track scene> [--rounds N] [--seconds S]  level (round mod 4) of the track scene, driven
//                                                        by the reference driver when the scene has a road,
//                                                        else with the gas held, until it ends or S pass
//   common: [--warmup W] [--max-growth MB]
//
// After the first W rounds (a fifth by default) no scene may hold more than MB (default 8) more at its last
// load than at its first: the tool prints the largest growth and exits with 2 when it is larger.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/headless/HeadlessRunner.hpp"
#include "engine/headless/ToolDataFolder.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/platform/EngineTypes.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/GameTypes.hpp"
#include "game/boot/Globals.hpp"
#include "tests/support/driver/LevelAutopilot.hpp"

using namespace engine;

namespace {

[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(stderr,
                 "soak: %s\nusage: soak scenes [--rounds N] [--frames F] [SCENE...]\n"
                 "       soak levels <track scene> [--rounds N] [--seconds S]\n"
                 "       common: [--warmup W] [--max-growth MB]\n",
                 problem.c_str());
    std::exit(64);
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

long number(const std::string& text, const std::string& option) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || v <= 0) usage(option + " needs a positive whole number");
    return v;
}

std::vector<std::string> allScenes() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Assets::path("scenes")))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) usage("no mode given");
    const std::string mode = argv[1];
    if (mode != "scenes" && mode != "levels") usage("unknown mode '" + mode + "'");
    long rounds = mode == "scenes" ? 200 : 1000, frames = 150, seconds = 120;
    std::optional<long> warmup;
    double maxGrowth = 8;
    std::vector<std::string> scenes;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) usage(a + " needs a value");
            return argv[++i];
        };
        if (a == "--rounds")
            rounds = number(next(), a);
        else if (a == "--frames")
            frames = number(next(), a);
        else if (a == "--seconds")
            seconds = number(next(), a);
        else if (a == "--warmup")
            warmup = number(next(), a);
        else if (a == "--max-growth")
            maxGrowth = double(number(next(), a));
        else if (!a.empty() && a[0] == '-')
            usage("unknown option " + a);
        else
            scenes.push_back(a);
    }
    if (mode == "levels" && scenes.size() != 1) usage("levels needs one track scene");
    const long warm = warmup.value_or(std::max(1L, rounds / 5));

    ToolDataFolder data("soak", std::nullopt);
    Log::setEcho(false);
    registerEngineTypes();
    game::registerGameTypes();
    if (scenes.empty()) scenes = allScenes();

    HeadlessRunner runner;
    // Resident memory depends on what is loaded, so growth is measured per scene: how much more each scene
    // holds at its last load than at its first load after the warm-up.
    std::map<std::string, std::pair<double, double>> perScene;
    double peak = 0;
    long failures = 0;
    std::printf("%8s %12s %s\n", "round", "resident MB", mode == "scenes" ? "scene" : "last run");
    for (long r = 1; r <= rounds; ++r) {
        std::string last, scene = scenes[std::size_t(r - 1) % scenes.size()];
        if (mode == "scenes") {
            last = scene;
            if (!runner.loadScene(last)) ++failures;
            runner.step(int(frames));
        } else {
            game::Globals::selectedLevelIndex = int((r - 1) % 4);
            if (!runner.loadScene(scenes[0])) {
                ++failures;
                last = "not loaded";
            } else {
                std::string error;
                const auto route = testsupport::LevelAutopilot::currentRoute(error);
                if (!route.empty()) {
                    last = testsupport::LevelAutopilot::describe(
                        testsupport::LevelAutopilot::run(runner, route, float(seconds)));
                } else {
                    runner.holdKey(KeyCode::UpArrow);
                    runner.stepSeconds(float(seconds));
                    runner.releaseKey(KeyCode::UpArrow);
                    last = "gas held " + std::to_string(seconds) + " s (no road to drive)";
                }
            }
        }
        // Log entries are kept in memory up to a cap; a soak measures the game, not its log.
        Log::clear();
        const double rss = residentMegabytes();
        peak = std::max(peak, rss);
        if (r > warm) {
            auto [it, added] = perScene.try_emplace(scene, rss, rss);
            if (!added) it->second.second = rss;
        }
        if (r % 10 == 0 || r == rounds) std::printf("%8ld %12.1f %s\n", r, rss, last.c_str());
        std::fflush(stdout);
    }
    double growth = 0;
    std::string grew = "-";
    for (const auto& [name, firstLast] : perScene)
        if (grew == "-" || firstLast.second - firstLast.first > growth) {
            growth = firstLast.second - firstLast.first;
            grew = name;
        }
    std::printf(
        "after the warm-up (%ld rounds): at most %+.1f MB per scene (%s) over %ld rounds, peak %.1f MB, "
        "%ld refused\n",
        warm, growth, grew.c_str(), rounds - warm, peak, failures);
    Runtime::reset();
    if (failures) return 1;
    return growth > maxGrowth ? 2 : 0;
}
