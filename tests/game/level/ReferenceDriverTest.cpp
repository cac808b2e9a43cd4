/*
 * Tests the two drivers that other tests can use to play a level. ReferenceDriver presses the
 * keyboard controls frame by frame along a given polyline, and its distance from that line is
 * measured here by offRoute; LevelAutopilot works out the level's own route and runs it to the
 * finish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/World.hpp"
#include "game/vehicle/OffroadCarController.hpp"
#include "tests/game/level/LevelFixture.hpp"
#include "tests/support/driver/LevelAutopilot.hpp"
#include "tests/support/driver/ReferenceDriver.hpp"

using engine::Vector3;
using game::GameHandler;

namespace {

class ReferenceDriving : public level_test::LevelFixture {};

// Horizontal distance from p to the polyline.
float offRoute(const std::vector<Vector3>& route, Vector3 p) {
    // Remains the result for a route of fewer than two points, which has no segment.
    float best = 1e30f;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const Vector3 a = route[i], b = route[i + 1];
        const float dx = b.x - a.x, dz = b.z - a.z, len2 = dx * dx + dz * dz;
        // The clamp keeps the nearest point on the segment: for a = (0, 0), b = (0, 40) in x and z
        // and p at (3, 50), t = 1.25 becomes 1, and the distance is to b, about 10.4. A segment of
        // no length counts as its point a.
        const float t =
            len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.0f, 1.0f) : 0.0f;
        const float qx = a.x + dx * t - p.x, qz = a.z + dz * t - p.z;
        best = std::min(best, std::sqrt(qx * qx + qz * qz));
    }
    return best;
}

TEST_F(ReferenceDriving, FollowsBendsThroughTheKeyboardControlsAndEndsTheRun) {
    const std::vector<Vector3> route = {{0, 0, 0},     {0, 0, 40},    {25, 0, 85},  {25, 0, 120},
                                        {-15, 0, 175}, {-15, 0, 230}, {40, 0, 280}, {40, 0, 330}};
    for (int car : {0, 2, 4}) {
        // Chosen before loadLevel, which brings the truck into the scene; handler and truck are
        // new in each round.
        game::Globals::selectedCar = car;
        loadLevel(0);
        // The bends cross the finish line of the test ground: take it away, so the whole route is driven.
        engine::SceneObject::find("FinishPoints")->setActive(false);
        untilPlaying();
        testsupport::ReferenceDriver driver(route);
        auto* truck = engine::World::current().findFirstOfType<game::OffroadCarController>();
        ASSERT_NE(truck, nullptr);
        float worst = 0, top = 0;
        // At most 90 s of frames at 1/60 s. The route counts as driven 1 m before its end.
        for (int frame = 0; frame < 90 * 60 && driver.progress() < driver.length() - 1.0f; ++frame) {
            driver.drive(runner, *truck);
            runner.step();
            worst = std::max(worst, offRoute(route, truck->transform().position()));
            top = std::max(top, truck->rigidbody()->velocity().magnitude());
        }
        // Lets go of the keys, so none is still held when the next car's level loads.
        driver.release(runner);
        // The loop also ends when its frames run out; this tells the two apart.
        EXPECT_GE(driver.progress(), driver.length() - 1.0f) << "car" << car;
        EXPECT_LT(worst, 3.0f) << "car" << car;
        // Drives, not crawls: the straights are taken well above walking pace.
        EXPECT_GT(top, 10.0f) << "car" << car;
    }
}

TEST_F(ReferenceDriving, TheAutopilotDrivesTheLevelsRouteToItsFinishLine) {
    loadLevel(1);
    std::string error;
    const std::vector<Vector3> route = testsupport::LevelAutopilot::currentRoute(error);
    ASSERT_FALSE(route.empty()) << error;
    // From the second start to its finish along the road's centre line.
    EXPECT_NEAR(route.front().z, 100.0f, 0.5f);
    EXPECT_NEAR(route.back().z, 300.0f, 0.5f);
    const testsupport::LevelRunResult r = testsupport::LevelAutopilot::run(runner, route, 120);
    EXPECT_TRUE(r.ended);
    // Running out of fuel leads to GAME_OVER as well, so the state alone would not prove that the
    // line was crossed.
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(GameHandler::gameState, GameHandler::GAME_OVER);
    EXPECT_GT(r.time, 5.0f);
    // The route is at least 200 m long, so 30 s asks for an average of about 6.7 m/s.
    EXPECT_LT(r.time, 30.0f);
    EXPECT_EQ(r.fuelLeft, handler->FuelLeft());
    EXPECT_EQ(r.stars, handler->StarsWon());
}

}  // namespace
