// scene-run: runs a scene headless and prints what it logged and, on request, its object tree.
//
//   scene-run <scene> [--seconds S | --frames N] [--dt SECONDS] [--seed N] [--data-dir DIR]
//             [--hold KEY@T0-T1] [--press KEY@T] [--click X,Y@T] [--tree] [--quiet]
//   scene-run --drive-report [--dt SECONDS]
//   scene-run <track scene> [--level N] [--truck K] [--autopilot] [--seconds S]
//   scene-run --level N [--truck K] --autopilot [--seconds S]
//   scene-run --levels-report [--truck K] [--line FILE]
//
// KEY is a key name (escape, space, left, right, up, down, a..z, 0..9); times are seconds from the start.
// Without --data-dir the preference store lives in a fresh temporary folder, so the player's save is
// never touched.
//
// --drive-report drives each truck template on the proving ground with scripted keys and prints, per
// truck, the time to 90 % of its maximum speed, its top speed, the braking distance from top speed and
// the steepest of the 10/20/30 degree slopes it climbs from a standstill.
//
// --level N selects level N (0-based, as the track list does: the track scene's record N gives the start
// point and star limits), --truck K drives truck template cars/carK. --autopilot drives the level with
// the reference driver along the road until the run ends (or --seconds, 400 by default, pass) and prints
// the result: finish or fuel-out, time, fuel left, coins, stars. With no scene named, level N's record in
// the menu's track list names its track scene and start point.
//
// --levels-report drives every level of the track list with the reference driver and prints, per level,
// its track scene and start point, the time, the fuel left, the coins, the stars won and its star limits.
// --line FILE also writes the line the truck took (scripts/tracks/ places coins where it runs true).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/headless/HeadlessRunner.hpp"
#include "engine/headless/InputScript.hpp"
#include "engine/headless/ToolDataFolder.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/EngineTypes.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "game/GameTypes.hpp"
#include "game/boot/Globals.hpp"
#include "game/level/RoadPath.hpp"
#include "game/vehicle/OffroadCarController.hpp"
#include "tests/support/driver/LevelAutopilot.hpp"
#include "tests/support/driver/TrackList.hpp"

using namespace engine;

namespace {

[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(
        stderr,
        "scene-run: %s\n"
        "usage: scene-run <scene> [--seconds S | --frames N] [--dt SECONDS] [--seed N] [--data-dir DIR]\n"
        "                 [--hold KEY@T0-T1] [--press KEY@T] [--click X,Y@T] [--tree] [--quiet]\n"
        "       scene-run --drive-report [--dt SECONDS]\n"
        "       scene-run <track scene> [--level N] [--truck K] [--autopilot] [--seconds S]\n"
        "       scene-run --level N [--truck K] --autopilot [--seconds S]\n"
        "       scene-run --levels-report [--truck K] [--line FILE]\n",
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

// The proving ground with truck `car` at the start point `spawn`, its first frame run.
game::OffroadCarController* startTruck(HeadlessRunner& runner, int car, const std::string& spawn) {
    auto text = Assets::readText(Assets::path("scenes/proving_ground.json"));
    if (!text) return nullptr;
    Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return nullptr;
    for (auto& o : doc["objects"]) {
        if (o.value("name", "") != "TruckSpawner") continue;
        auto& c = o["components"][0];
        c["carIndex"] = car;
        for (std::size_t i = 0; i < c["spawnPoints"].size(); ++i)
            if (c["spawnPoints"][i] == "Spawns/" + spawn) c["spawnIndex"] = int(i);
    }
    // Keys and the smoothed axes of the previous run would still drive the new truck.
    Input::reset();
    if (!runner.loadSceneFromText(doc.dump(), "proving_ground")) return nullptr;
    auto* truck = World::current().findFirstOfType<game::OffroadCarController>();
    runner.step();
    return truck && truck->rigidbody() ? truck : nullptr;
}

float speedOf(const game::OffroadCarController& t) {
    return t.rigidbody()->velocity().magnitude();
}
float forwardSpeedOf(const game::OffroadCarController& t) {
    return Vector3::dot(t.rigidbody()->velocity(), t.transform().forward());
}

int driveReport(float dt) {
    HeadlessRunner runner{dt};
    auto steps = [dt](float seconds) { return int(seconds / dt + 0.5f); };
    std::printf("%-6s %8s %9s %11s %9s %9s %9s %7s\n", "truck", "mass kg", "max m/s", "0-10 m/s s", "t90% s",
                "top m/s", "brake m", "climbs");
    for (int car = 0;; ++car) {
        if (!Assets::readText(Assets::path("prefabs/cars/car" + std::to_string(car) + ".json"))) break;
        game::OffroadCarController* t = startTruck(runner, car, "Start");
        if (!t) {
            std::printf("car%d: does not start on the proving ground\n", car);
            return 1;
        }
        runner.step(steps(1));
        runner.holdKey(KeyCode::UpArrow);
        float t10 = -1, t90 = -1, top = 0;
        for (int i = 1; i <= steps(30); ++i) {
            runner.step();
            top = std::max(top, speedOf(*t));
            if (t10 < 0 && speedOf(*t) >= 10) t10 = i * dt;
            if (t90 < 0 && speedOf(*t) >= 0.9f * t->MaxSpeed) t90 = i * dt;
        }
        runner.releaseKey(KeyCode::UpArrow);
        runner.holdKey(KeyCode::Space);
        Vector3 from = t->transform().position();
        for (int i = 0; i < steps(20) && forwardSpeedOf(*t) > 0.01f; ++i)
            runner.step();
        float braking = Vector3::distance(from, t->transform().position());
        runner.releaseKey(KeyCode::Space);
        const float mass = t->rigidbody()->mass, maxSpeed = t->MaxSpeed;

        int climbs = 0;
        for (int angle : {10, 20, 30}) {
            game::OffroadCarController* c = startTruck(runner, car, "Slope" + std::to_string(angle));
            if (!c) break;
            runner.step(steps(1));
            runner.holdKey(KeyCode::UpArrow);
            // The slopes rise 5 m to a plateau; standing on it means the climb succeeded.
            bool up = false;
            for (int i = 0; i < steps(30) && !up; ++i) {
                runner.step();
                up = c->transform().position().y > 4.8f;
            }
            runner.releaseKey(KeyCode::UpArrow);
            if (!up) break;
            climbs = angle;
        }
        auto seconds = [](float s) {
            char text[16] = "never";
            if (s >= 0) std::snprintf(text, sizeof text, "%.2f", s);
            return std::string(text);
        };
        std::printf("car%-3d %8.0f %9.1f %11s %9s %9.2f %9.1f %6d°\n", car, mass, maxSpeed,
                    seconds(t10).c_str(), seconds(t90).c_str(), top, braking, climbs);
    }
    return 0;
}

// One level of the track list driven to its end by the reference driver. With `line`, writes where the
// truck ran: per frame the level's track number, the distance along the road and the distance from its
// centre line, metres (negative left of it).
std::optional<testsupport::LevelRunResult> driveListedLevel(
    HeadlessRunner& runner, const std::vector<game::Globals::LevelRecord>& levels, int index, int car,
    float limit, std::FILE* line = nullptr) {
    std::string error;
    if (!testsupport::TrackList::startLevel(runner, levels, index, car, error)) {
        std::fprintf(stderr, "scene-run: level %d: %s\n", index, error.c_str());
        return std::nullopt;
    }
    const auto route = testsupport::LevelAutopilot::currentRoute(error);
    if (route.empty()) {
        std::fprintf(stderr, "scene-run: level %d: cannot drive it: %s\n", index, error.c_str());
        return std::nullopt;
    }
    const SceneObject* roadObject = SceneObject::find("Road");
    const game::RoadPath* road = roadObject ? roadObject->getComponent<game::RoadPath>() : nullptr;
    testsupport::LevelAutopilot pilot(route);
    const float began = Time::time();
    while (Time::time() - began <= limit && pilot.step(runner)) {
        if (!line || !road) continue;  // the truck is looked up (a walk over the scene) only for the line
        const auto* truck = World::current().findFirstOfType<game::OffroadCarController>();
        if (truck) {
            // The offset is signed: positive right of the driving direction.
            const Vector3 at = truck->transform().position();
            const float along = road->distanceAlong(at);
            const Vector3 ahead = road->directionAt(along), off = at - road->pointAt(along);
            const float side = off.x * ahead.z - off.z * ahead.x >= 0 ? 1.0f : -1.0f;
            std::fprintf(line, "%d %.1f %.2f\n", levels[std::size_t(index)].trackNo, along,
                         side * road->offsetFrom(at));
        }
    }
    pilot.stop(runner);
    return pilot.result();
}

int levelsReport(HeadlessRunner& runner, int car, std::FILE* line) {
    std::string error;
    const auto levels = testsupport::TrackList::load(runner, error);
    if (levels.empty()) {
        std::fprintf(stderr, "scene-run: %s\n", error.c_str());
        return 1;
    }
    std::printf("car%d at the reference driver's pace\n", car);
    std::printf("%-5s %-7s %5s %9s %6s %6s %5s %8s %8s %8s\n", "level", "track", "start", "time s", "fuel",
                "coins", "stars", "3 stars", "2 stars", "1 star");
    int failed = 0;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        const auto& l = levels[static_cast<std::size_t>(i)];
        const auto r = driveListedLevel(runner, levels, i, car, 400.0f, line);
        if (!r || !r->finished) {
            ++failed;
            std::printf("%-5d %-7s %5d  %s\n", i + 1, testsupport::TrackList::sceneOf(l).c_str(),
                        l.spawnPoint,
                        r ? testsupport::LevelAutopilot::describe(*r).c_str() : "does not start");
            continue;
        }
        std::printf("%-5d %-7s %5d %9.2f %6d %6d %5d %8.0f %8.0f %8.0f\n", i + 1,
                    testsupport::TrackList::sceneOf(l).c_str(), l.spawnPoint, r->time, r->fuelLeft, r->coins,
                    r->stars, l.timeTo3Stars, l.timeTo2Stars, l.timeTo1Stars);
    }
    return failed ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) usage("no scene named");
    std::string scene;
    bool driving = false;
    double seconds = 3;
    std::optional<long> frames;
    std::optional<double> dtGiven;
    bool tree = false, quiet = false, autopilot = false, secondsGiven = false, levelsTable = false;
    std::optional<int> level, truck;
    std::optional<std::string> dataDir, lineFile;
    InputScript script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) usage(a + " needs a value");
            return argv[++i];
        };
        if (a == "--seconds") {
            seconds = number(next(), a);
            secondsGiven = true;
        } else if (a == "--level")
            level = int(number(next(), a));
        else if (a == "--truck")
            truck = int(number(next(), a));
        else if (a == "--autopilot")
            autopilot = true;
        else if (a == "--frames")
            frames = long(number(next(), a));
        else if (a == "--dt")
            dtGiven = number(next(), a);
        else if (a == "--seed")
            Random::initState(std::uint32_t(number(next(), a)));
        else if (a == "--data-dir")
            dataDir = next();
        else if (a == "--tree")
            tree = true;
        else if (a == "--quiet")
            quiet = true;
        else if (a == "--drive-report")
            driving = true;
        else if (a == "--levels-report")
            levelsTable = true;
        else if (a == "--line")
            lineFile = next();
        else if (a == "--hold" || a == "--press" || a == "--click") {
            std::string error, value = next();
            bool ok = a == "--hold"    ? script.addHold(value, error)
                      : a == "--press" ? script.addPress(value, error)
                                       : script.addClick(value, error);
            if (!ok) usage(error);
        } else if (!a.empty() && a[0] == '-')
            usage("unknown option " + a);
        else if (scene.empty())
            scene = a;
        else
            usage("more than one scene named");
    }
    const bool listed = scene.empty() && level && autopilot;
    if (scene.empty() && !driving && !levelsTable && !listed) usage("no scene named");
    // The driving report runs at one physics step per frame unless told otherwise.
    const double dt = dtGiven.value_or(driving ? 0.02 : 1.0 / 60.0);
    if (dt <= 0) usage("--dt must be above 0");

    ToolDataFolder data("scene-run", dataDir);
    Log::setEcho(!quiet && !driving && !levelsTable);

    registerEngineTypes();
    game::registerGameTypes();

    if (driving) return driveReport(float(dt));

    if (level) {
        if (*level < 0 || *level >= game::Globals::levelCount) usage("--level must be 0 to 19");
        game::Globals::selectedLevelIndex = *level;
    }
    if (truck) {
        if (*truck < 0 || *truck >= game::Globals::carSlotCount) usage("--truck must be 0 to 4");
        game::Globals::selectedCar = *truck;
    }

    HeadlessRunner runner{float(dt)};
    if (levelsTable) {
        std::FILE* line = nullptr;
        if (lineFile && !(line = std::fopen(lineFile->c_str(), "w"))) usage("cannot write " + *lineFile);
        const int status = levelsReport(runner, game::Globals::selectedCar, line);
        if (line) std::fclose(line);
        return status;
    }
    if (listed) {
        std::string error;
        const auto levels = testsupport::TrackList::load(runner, error);
        if (levels.empty()) {
            std::fprintf(stderr, "scene-run: %s\n", error.c_str());
            return 1;
        }
        const auto r = driveListedLevel(runner, levels, *level, game::Globals::selectedCar,
                                        float(secondsGiven ? seconds : 400.0));
        if (!r) return 1;
        std::printf("level %d (%s, start %d), car%d: %s\n", *level,
                    testsupport::TrackList::sceneOf(levels[std::size_t(*level)]).c_str(),
                    game::Globals::selectedSpawnPoint, game::Globals::selectedCar,
                    testsupport::LevelAutopilot::describe(*r).c_str());
        return r->ended ? 0 : 3;
    }
    if (!runner.loadScene(scene)) return 1;

    if (autopilot) {
        std::string error;
        const auto route = testsupport::LevelAutopilot::currentRoute(error);
        if (route.empty()) {
            std::fprintf(stderr, "scene-run: cannot drive \"%s\": %s\n", scene.c_str(), error.c_str());
            return 1;
        }
        const auto r = testsupport::LevelAutopilot::run(runner, route, float(secondsGiven ? seconds : 400.0));
        std::printf("level %d (%s, start %d), car%d: %s\n", game::Globals::selectedLevelIndex, scene.c_str(),
                    game::Globals::selectedSpawnPoint, game::Globals::selectedCar,
                    testsupport::LevelAutopilot::describe(r).c_str());
        return r.ended ? 0 : 3;
    }

    long total = frames ? *frames : long(seconds / dt + 0.5);
    std::string lastScene = SceneManager::activeSceneName();
    for (long f = 0; f < total; ++f) {
        script.apply(double(f) * dt, runner);
        runner.step();
        if (SceneManager::activeSceneName() != lastScene) {
            lastScene = SceneManager::activeSceneName();
            Log::info("scene-run: scene \"" + lastScene + "\" at " +
                      std::to_string(Time::realtimeSinceStartup()) + " s");
        }
        if (Application::quitRequested()) break;
    }
    if (tree) {
        Json out = Json::object();
        out["scene"] = SceneManager::activeSceneName();
        out["time"] = Time::time();
        out["realTime"] = Time::realtimeSinceStartup();
        WriteContext w;
        Json roots = Json::array(), kept = Json::array();
        for (auto* r : World::current().sceneRoots())
            roots.push_back(SceneLoader::writeObject(*r, w, true));
        for (auto* r : World::current().persistentRoots())
            kept.push_back(SceneLoader::writeObject(*r, w, true));
        out["objects"] = roots;
        out["kept"] = kept;
        std::cout << out.dump(2) << "\n";
    }
    return 0;
}
