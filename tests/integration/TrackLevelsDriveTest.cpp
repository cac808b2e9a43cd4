#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "game/boot/Globals.hpp"
#include "game/level/CoinSpawnPoint.hpp"
#include "game/level/FinishTrigger.hpp"
#include "game/level/FuelRotator.hpp"
#include "game/level/FuelSpawnPoint.hpp"
#include "game/level/GameHandler.hpp"
#include "game/level/Lift.hpp"
#include "game/level/RoadPath.hpp"
#include "game/level/RotateObj.hpp"
#include "game/level/Rotator.hpp"
#include "game/level/ShakingPlatform.hpp"
#include "game/level/Spin.hpp"
#include "game/level/TrackLevels.hpp"
#include "game/vehicle/OffroadCarController.hpp"
#include "tests/support/GameTest.hpp"
#include "tests/support/driver/LevelAutopilot.hpp"
#include "tests/support/driver/TrackList.hpp"

using game::Globals;

namespace {

constexpr int kLevels = 20;

class TrackListLevels : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        runner.setFrameTime(1.0f / 60.0f);
        std::string error;
        levels = testsupport::TrackList::load(runner, error);
        ASSERT_FALSE(levels.empty()) << error;
    }
    std::vector<Globals::LevelRecord> levels;
};

// Horizontal distance from a point to a polyline, and how far along it the nearest point lies.
struct OnRoute {
    float offset = 1e9f;
    float along = 0.0f;
};
OnRoute project(const std::vector<engine::Vector3>& route, engine::Vector3 p) {
    OnRoute best;
    float walked = 0.0f;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const float ax = route[i].x, az = route[i].z;
        const float dx = route[i + 1].x - ax, dz = route[i + 1].z - az;
        const float len2 = dx * dx + dz * dz;
        const float t = len2 > 0 ? std::clamp(((p.x - ax) * dx + (p.z - az) * dz) / len2, 0.0f, 1.0f) : 0.0f;
        const float ox = ax + dx * t - p.x, oz = az + dz * t - p.z;
        const float d = std::sqrt(ox * ox + oz * oz);
        if (d < best.offset) best = {d, walked + t * std::sqrt(len2)};
        walked += std::sqrt(len2);
    }
    return best;
}

TEST_F(TrackListLevels, TheTrackListHoldsTwentyLevelsInOrderAndEveryTrackSceneCarriesTheSameRecords) {
    ASSERT_EQ(levels.size(), std::size_t(kLevels));
    for (int i = 0; i < kLevels; ++i) {
        const auto& l = levels[std::size_t(i)];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        // Four levels a track scene, in the order of their start points.
        EXPECT_EQ(l.trackNo, 1 + i / 4);
        EXPECT_EQ(l.spawnPoint, i % 4);
        EXPECT_LT(l.timeTo3Stars, l.timeTo2Stars);
        EXPECT_LT(l.timeTo2Stars, l.timeTo1Stars);
        if (i > 0) {
            EXPECT_GE(l.timeTo3Stars, levels[std::size_t(i - 1)].timeTo3Stars) << "levels grow longer";
        }
    }
    for (int track = 1; track <= kLevels / 4; ++track) {
        SCOPED_TRACE("track" + std::to_string(track));
        ASSERT_TRUE(runner.loadScene("track" + std::to_string(track)));
        const auto* own = engine::World::current().findFirstOfType<game::TrackLevels>();
        ASSERT_NE(own, nullptr);
        ASSERT_EQ(own->levels.size(), levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(own->levels[i].trackNo, levels[i].trackNo) << "level " << i + 1;
            EXPECT_EQ(own->levels[i].spawnPoint, levels[i].spawnPoint) << "level " << i + 1;
            EXPECT_FLOAT_EQ(own->levels[i].timeTo1Stars, levels[i].timeTo1Stars) << "level " << i + 1;
            EXPECT_FLOAT_EQ(own->levels[i].timeTo2Stars, levels[i].timeTo2Stars) << "level " << i + 1;
            EXPECT_FLOAT_EQ(own->levels[i].timeTo3Stars, levels[i].timeTo3Stars) << "level " << i + 1;
        }
    }
}

// Scenery marked static is merged by the renderer and must never move, turn or be switched off: nothing
// that moves, is picked up or is switched per level may sit in a static subtree.
TEST_F(TrackListLevels, NothingInAStaticSubtreeMovesOrIsSwitchedPerLevel) {
    for (int track = 1; track <= kLevels / 4; ++track) {
        SCOPED_TRACE("track" + std::to_string(track));
        ASSERT_TRUE(runner.loadScene("track" + std::to_string(track)));
        runner.step();  // the coin groups and fuel cans are made when the level starts
        int marked = 0;
        engine::World::current().forEachActive([&](engine::SceneObject& o) {
            if (!o.isStatic()) return true;
            ++marked;
            const bool moves = o.getComponent<engine::RigidBody>() || o.getComponent<game::Rotator>() ||
                               o.getComponent<game::RotateObj>() || o.getComponent<game::Spin>() ||
                               o.getComponent<game::Lift>() || o.getComponent<game::ShakingPlatform>() ||
                               o.getComponent<game::FuelRotator>();
            const bool perLevel = o.getComponent<game::CoinSpawnPoint>() ||
                                  o.getComponent<game::FuelSpawnPoint>() ||
                                  o.getComponent<game::FinishTrigger>() || o.getComponent<engine::Camera>() ||
                                  o.tag() == "coin";
            EXPECT_FALSE(moves || perLevel) << o.path();
            return true;
        });
        EXPECT_GT(marked, 100) << "the ground, road and props are marked static";
    }
}

// A level of the track list driven from its start to its finish by the reference driver, with one truck.
struct Drive {
    int level;  // index in the track list
    int car;
};
void PrintTo(const Drive& d, std::ostream* os) {
    *os << "level " << d.level + 1 << ", car" << d.car;
}
std::string driveName(const ::testing::TestParamInfo<Drive>& info) {
    return "Level" + std::to_string(info.param.level + 1) + "Car" + std::to_string(info.param.car);
}

class TrackLevelDrive : public TrackListLevels, public ::testing::WithParamInterface<Drive> {};

TEST_P(TrackLevelDrive, ReachesTheFinishUprightWithFuelSpareAndEveryCoinOnTheRoad) {
    const Drive d = GetParam();
    std::string error;
    ASSERT_TRUE(testsupport::TrackList::startLevel(runner, levels, d.level, d.car, error)) << error;
    // The coin groups are placed when the scene starts.
    runner.step();
    const auto route = testsupport::LevelAutopilot::currentRoute(error);
    ASSERT_FALSE(route.empty()) << error;
    const auto* road = engine::SceneObject::find("Road")->getComponent<game::RoadPath>();
    const float routeLength = project(route, route.back()).along;

    std::vector<engine::SceneObject*> onRoad;
    for (engine::SceneObject* coin : engine::SceneObject::findWithTag("coin")) {
        const OnRoute at = project(route, coin->transform().position());
        if (at.offset < road->width / 2 && at.along > 0.5f && at.along < routeLength - 0.5f)
            onRoad.push_back(coin);
    }
    ASSERT_FALSE(onRoad.empty()) << "a level without coins on its road";

    testsupport::LevelAutopilot pilot(route);
    float leastUpright = 1.0f;
    const float began = engine::Time::time();
    while (engine::Time::time() - began < 400.0f && pilot.step(runner)) {
        if (const auto* truck = engine::World::current().findFirstOfType<game::OffroadCarController>())
            leastUpright = std::min(leastUpright, truck->transform().up().y);
    }
    pilot.stop(runner);
    const auto r = pilot.result();

    ASSERT_TRUE(r.finished) << testsupport::LevelAutopilot::describe(r);
    EXPECT_GE(r.fuelLeft, 10) << testsupport::LevelAutopilot::describe(r);
    // The star limits are set from car0's time: at the reference pace it earns all three.
    if (d.car == 0) {
        EXPECT_LE(r.time, levels[std::size_t(d.level)].timeTo3Stars)
            << testsupport::LevelAutopilot::describe(r);
    }
    // Tilted past 70 degrees is a roll-over, whatever the truck does after it.
    EXPECT_GT(leastUpright, std::cos(70.0f * 3.14159265f / 180.0f));
    int missed = 0;
    for (const engine::SceneObject* coin : onRoad)
        if (coin->activeSelf()) {
            ++missed;
            ADD_FAILURE() << "coin left on the road " << project(route, coin->transform().position()).along
                          << " m along the route";
        }
    EXPECT_EQ(missed, 0);
    // Only those: no coin off the road was picked up.
    EXPECT_EQ(r.coins, int(onRoad.size()) * 25 * Globals::coinMultiplier);
}

std::vector<Drive> drives() {
    std::vector<Drive> out;
    for (int level = 0; level < kLevels; ++level) {
        out.push_back({level, 0});
        // The heaviest truck on the first ten levels.
        if (level < 10) out.push_back({level, 2});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, TrackLevelDrive, ::testing::ValuesIn(drives()), driveName);

}  // namespace

namespace {

// Every track scene, its first start point moved to the end of the road farther from the road's middle,
// the gas held for a minute: the truck runs on past the road's end, meets the edge of the playable area
// and stays on the ground inside it.
TEST_F(TrackListLevels, ATruckDrivenStraightOffTheRoadStaysInsideThePlayableArea) {
    for (int track = 1; track <= kLevels / 4; ++track) {
        const std::string name = "track" + std::to_string(track);
        SCOPED_TRACE(name);
        auto text = engine::Assets::readText(engine::Assets::path("scenes/" + name + ".json"));
        ASSERT_TRUE(text);
        nlohmann::json doc = nlohmann::json::parse(*text);
        std::vector<engine::Vector3> road;
        nlohmann::json* spawn = nullptr;
        for (auto& o : doc["objects"]) {
            if (o.value("name", "") == "Road")
                for (auto& c : o["components"])
                    if (c.value("type", "") == "RoadPath")
                        for (auto& p : c["points"])
                            road.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
            if (o.value("name", "") == "SpawnPoints") spawn = &o["children"][0];
        }
        ASSERT_GE(road.size(), 2u);
        ASSERT_NE(spawn, nullptr);
        engine::Vector3 lo = road[0], hi = road[0];
        float lowest = road[0].y;
        for (const auto& p : road) {
            lo = {std::min(lo.x, p.x), 0, std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), 0, std::max(hi.z, p.z)};
            lowest = std::min(lowest, p.y);
        }
        const engine::Vector3 middle{(lo.x + hi.x) / 2, 0, (lo.z + hi.z) / 2};
        // The end of the road farther from the middle, driven on straight past it.
        const bool front = engine::Vector3::distance({road.front().x, 0, road.front().z}, middle) >
                           engine::Vector3::distance({road.back().x, 0, road.back().z}, middle);
        const engine::Vector3 end = front ? road.front() : road.back();
        const engine::Vector3 before = front ? road[1] : road[road.size() - 2];
        const float yaw = std::atan2(end.x - before.x, end.z - before.z) * 180.0f / 3.14159265f;
        (*spawn)["position"] = {end.x, end.y + 0.6f, end.z};
        (*spawn)["rotation"] = {0, yaw, 0};

        game::Globals::selectLevel(4 * (track - 1), levels[std::size_t(4 * (track - 1))]);
        Globals::levelToggleTriggers = levels;
        Globals::selectedCar = 0;
        game::GameHandler::gameState = game::GameHandler::WAITING;
        engine::Input::reset();
        ASSERT_TRUE(runner.loadSceneFromText(doc.dump(), name));
        runner.holdKey(engine::KeyCode::UpArrow);
        runner.stepSeconds(60.0f);
        runner.releaseKey(engine::KeyCode::UpArrow);
        const auto* truck = engine::World::current().findFirstOfType<game::OffroadCarController>();
        ASSERT_NE(truck, nullptr);
        const engine::Vector3 at = truck->transform().position();
        EXPECT_GT(at.y, lowest - 30.0f) << "the truck fell through or off the ground";
        EXPECT_GT(at.x, lo.x - 250.0f);
        EXPECT_LT(at.x, hi.x + 250.0f);
        EXPECT_GT(at.z, lo.z - 250.0f);
        EXPECT_LT(at.z, hi.z + 250.0f);
        EXPECT_GT(engine::Vector3::distance({at.x, 0, at.z}, {end.x, 0, end.z}), 40.0f)
            << "it did drive away";
    }
}

}  // namespace
