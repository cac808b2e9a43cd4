// scene-run: runs a scene headless and prints what it logged and, on request, its object tree.
//
//   scene-run <scene> [--seconds S | --frames N] [--dt SECONDS] [--seed N] [--data-dir DIR]
//             [--hold KEY@T0-T1] [--press KEY@T] [--click X,Y@T] [--tree] [--quiet]
//
// KEY is a key name (escape, space, left, right, up, down, a..z, 0..9); times are seconds from the start.
// Without --data-dir the preference store lives in a fresh temporary folder, so the player's save is
// never touched.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/headless/HeadlessRunner.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/EngineTypes.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "game/GameTypes.hpp"

using namespace engine;

namespace {

struct Action {
    enum Kind { Hold, Release, Press, Click } kind;
    double at;
    KeyCode key = KeyCode::None;
    Vector2 point;
};

[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(stderr,
                 "scene-run: %s\n"
                 "usage: scene-run <scene> [--seconds S | --frames N] [--dt SECONDS] [--seed N] [--data-dir DIR]\n"
                 "                 [--hold KEY@T0-T1] [--press KEY@T] [--click X,Y@T] [--tree] [--quiet]\n",
                 problem.c_str());
    std::exit(2);
}

double number(const std::string& text, const std::string& what) {
    try {
        std::size_t used = 0;
        double v = std::stod(text, &used);
        if (used != text.size()) throw std::invalid_argument(text);
        return v;
    } catch (...) {
        usage("'" + text + "' is not a number for " + what);
    }
}

KeyCode key(const std::string& name) {
    auto k = keyFromName(name);
    if (!k) usage("unknown key '" + name + "'");
    return *k;
}

std::vector<Action> parseHold(const std::string& spec) {
    auto at = spec.find('@');
    auto dash = spec.find('-', at == std::string::npos ? 0 : at);
    if (at == std::string::npos || dash == std::string::npos) usage("--hold wants KEY@T0-T1, got '" + spec + "'");
    KeyCode k = key(spec.substr(0, at));
    double t0 = number(spec.substr(at + 1, dash - at - 1), "--hold");
    double t1 = number(spec.substr(dash + 1), "--hold");
    return {{Action::Hold, t0, k, {}}, {Action::Release, t1, k, {}}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) usage("no scene named");
    std::string scene;
    double seconds = 3;
    std::optional<long> frames;
    double dt = 1.0 / 60.0;
    bool tree = false, quiet = false;
    std::optional<std::string> dataDir;
    std::vector<Action> actions;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) usage(a + " needs a value");
            return argv[++i];
        };
        if (a == "--seconds")
            seconds = number(next(), a);
        else if (a == "--frames")
            frames = long(number(next(), a));
        else if (a == "--dt")
            dt = number(next(), a);
        else if (a == "--seed")
            Random::initState(std::uint32_t(number(next(), a)));
        else if (a == "--data-dir")
            dataDir = next();
        else if (a == "--tree")
            tree = true;
        else if (a == "--quiet")
            quiet = true;
        else if (a == "--hold") {
            for (auto& x : parseHold(next())) actions.push_back(x);
        } else if (a == "--press") {
            std::string s = next();
            auto at = s.find('@');
            if (at == std::string::npos) usage("--press wants KEY@T");
            actions.push_back({Action::Press, number(s.substr(at + 1), a), key(s.substr(0, at)), {}});
        } else if (a == "--click") {
            std::string s = next();
            auto at = s.find('@'), comma = s.find(',');
            if (at == std::string::npos || comma == std::string::npos || comma > at) usage("--click wants X,Y@T");
            actions.push_back({Action::Click, number(s.substr(at + 1), a), KeyCode::None,
                               Vector2(float(number(s.substr(0, comma), a)),
                                       float(number(s.substr(comma + 1, at - comma - 1), a)))});
        } else if (!a.empty() && a[0] == '-')
            usage("unknown option " + a);
        else if (scene.empty())
            scene = a;
        else
            usage("more than one scene named");
    }
    if (scene.empty()) usage("no scene named");
    if (dt <= 0) usage("--dt must be above 0");

    std::filesystem::path data;
    if (dataDir) {
        data = *dataDir;
    } else {
        std::random_device rd;
        data = std::filesystem::temp_directory_path() / ("scene-run-" + std::to_string(rd()));
    }
    std::filesystem::create_directories(data);
    setenv("OFFROAD_DATA_DIR", data.c_str(), 1);
    Preferences::open(data / "preferences.json");
    Log::setEcho(!quiet);

    registerEngineTypes();
    game::registerGameTypes();

    HeadlessRunner runner{float(dt)};
    if (!runner.loadScene(scene)) return 1;

    long total = frames ? *frames : long(seconds / dt + 0.5);
    std::sort(actions.begin(), actions.end(), [](auto& x, auto& y) { return x.at < y.at; });
    std::size_t next = 0;
    std::string lastScene = SceneManager::activeSceneName();
    for (long f = 0; f < total; ++f) {
        double now = f * dt;
        while (next < actions.size() && actions[next].at <= now + 1e-9) {
            const Action& act = actions[next++];
            switch (act.kind) {
                case Action::Hold: runner.holdKey(act.key); break;
                case Action::Release: runner.releaseKey(act.key); break;
                case Action::Press: runner.pressKey(act.key); break;
                case Action::Click: runner.pointerDown(act.point); break;
            }
            if (act.kind == Action::Click) {
                runner.step();
                runner.pointerUp(act.point);
            }
        }
        runner.step();
        if (SceneManager::activeSceneName() != lastScene) {
            lastScene = SceneManager::activeSceneName();
            Log::info("scene-run: scene \"" + lastScene + "\" at " + std::to_string(Time::realtimeSinceStartup()) + " s");
        }
        if (Application::quitRequested()) break;
    }
    Preferences::save();

    if (tree) {
        Json out = Json::object();
        out["scene"] = SceneManager::activeSceneName();
        out["time"] = Time::time();
        out["realTime"] = Time::realtimeSinceStartup();
        WriteContext w;
        Json roots = Json::array(), kept = Json::array();
        for (auto* r : World::current().sceneRoots()) roots.push_back(SceneLoader::writeObject(*r, w, true));
        for (auto* r : World::current().persistentRoots()) kept.push_back(SceneLoader::writeObject(*r, w, true));
        out["objects"] = roots;
        out["kept"] = kept;
        std::cout << out.dump(2) << "\n";
    }
    if (!dataDir) {
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    return 0;
}
