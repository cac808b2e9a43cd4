/*
 * Loads a complete track scene and checks that its parts agree with each other. The path leads
 * from the level controller to its start and finish points, and from there to the road, whose
 * distances give the length of a level. The camera and the boundary are checked last. Lookups that
 * later lines depend on use fatal assertions, so a missing controller ends the test before it is
 * dereferenced.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/World.hpp"
#include "game/level/FinishTrigger.hpp"
#include "game/level/GameHandler.hpp"
#include "game/level/RoadPath.hpp"
#include "game/level/SmoothFollow.hpp"
#include "tests/support/GameTest.hpp"

namespace {

class TrackSceneTest : public testsupport::GameTest {};

// The generated track scenes keep the layout the level run and its driver rely on.
TEST_F(TrackSceneTest, Track1HasFourLevelsOnItsRoadACameraAndNoLoadErrors) {
    ASSERT_TRUE(runner.loadScene("track1"));
    runner.step(2);
    for (const auto& e : engine::Log::entries())
        EXPECT_NE(e.level, engine::Log::Level::Error) << e.text;

    auto* road = find("Road")->getComponent<game::RoadPath>();
    ASSERT_NE(road, nullptr);
    EXPECT_GT(road->length(), 2000.0f);
    auto* handler = engine::World::current().findFirstOfType<game::GameHandler>();
    ASSERT_NE(handler, nullptr);
    // Fatal, because the loop below indexes both lists from 0 to 3.
    ASSERT_EQ(handler->spawnPoints.size(), 4u);
    ASSERT_EQ(handler->finishPoints.size(), 4u);
    float previous = 0;
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        engine::SceneObject* spawn = engine::SceneObject::find("SpawnPoints/Spawn" + n);
        engine::SceneObject* finish = engine::SceneObject::find("FinishPoints/Finish" + n);
        ASSERT_NE(spawn, nullptr) << n;
        // Compares addresses, so the list must refer to this very object and not to another one of
        // the same name.
        EXPECT_EQ(handler->spawnPoints[static_cast<std::size_t>(i)].get(), &spawn->transform());
        // Only the selected level's finish is active: look it up through the controller.
        auto& finishT = *handler->finishPoints[static_cast<std::size_t>(i)];
        // The lookup by path gives null for an inactive object. With level 0 selected, Finish0 is
        // found and Finish1 to Finish3 are not.
        EXPECT_EQ(finish == nullptr, i != 0) << "finish " << n << " active only for its own level";
        EXPECT_NE(finishT.object().getComponent<game::FinishTrigger>(), nullptr) << n;
        auto* trigger = finishT.object().getComponent<engine::BoxCollider>();
        ASSERT_NE(trigger, nullptr) << n;
        EXPECT_TRUE(trigger->isTrigger) << n;
        EXPECT_LT(road->offsetFrom(spawn->transform().position()), 0.5f) << "start " << n << " on the road";
        EXPECT_LT(road->offsetFrom(finishT.position()), 0.5f) << "finish " << n << " on the road";
        // Both distances run from the start of the road, so a finish placed before its start gives
        // a negative length and fails.
        const float length =
            road->distanceAlong(finishT.position()) - road->distanceAlong(spawn->transform().position());
        EXPECT_GT(length, 1000.0f) << "level " << n;
        // For level 0 the previous length is 0, so there the limit of 1000 is the stricter check.
        EXPECT_GT(length, previous) << "each level longer than the one before";
        previous = length;
    }
    engine::SceneObject* camera = engine::SceneObject::find("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->tag(), "MainCamera");
    ASSERT_NE(camera->getComponent<game::SmoothFollow>(), nullptr);
    EXPECT_TRUE(camera->getComponent<game::SmoothFollow>()->target) << "the level run hands it the truck";
    EXPECT_EQ(engine::SceneObject::find("Boundary")->childCount(), 4);
}

}  // namespace
