/*
 * Moves static box colliders between physics steps and checks that downward raycasts find them at
 * the new place and not at the old one. Each test loads a small scene from JSON, steps the runner
 * so that the physics takes the colliders in, changes transforms or components, steps again and
 * only then casts. The object's name travels back through the ray hit, so a stale or leftover
 * collider shows up as a wrong name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "tests/support/EngineTest.hpp"

using namespace engine;

namespace {

class StaticColliders : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PhysicsSystem::reset();
        registerPhysicsTypes();
    }
    Transform& t(const char* path) { return find(path)->transform(); }
    // The ray starts at y = 10 and reaches 20 units down, so only p.x and p.z matter. A miss and a
    // hit without a collider both read as "nothing".
    static std::string hitAt(Vector3 p) {
        auto hit = PhysicsSystem::raycast({p.x, 10, p.z}, {0, -1, 0}, 20.f);
        return hit && hit->collider ? hit->collider->object().name() : "nothing";
    }
};

// The physics only looks at static colliders whose transforms may have changed since its last step; these
// are the ways a change could slip past that.
TEST_F(StaticColliders, AreFollowedWhenMovedBetweenStepsInAnyOrderOfReadsAndChanges) {
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"moved, then read by someone before the step",
         [&] {
             t("Root/Mid/Wall").setLocalPosition({-4, 0, 2});
             (void)t("Root/Mid/Wall").position();
         }},
        {"the parent moved twice while stale, only the root read",
         [&] {
             t("Root/Mid").setLocalPosition({3, 0, 0});
             (void)t("Root").position();
             t("Root/Mid").setLocalPosition({6, 0, 0});
         }},
        {"one of two colliders on the object switched off, then moved",
         [&] {
             // Index 1 is the second of two equal boxes. The first stays enabled, so the wall must
             // still be hit after the move.
             find("Root/Mid/Wall")->getComponents<BoxCollider>()[1]->setEnabled(false);
             t("Root").setPosition({5, 0, 0});
         }},
        {"switched off and on again, then moved",
         [&] {
             auto* box = find("Root/Mid/Wall")->getComponent<BoxCollider>();
             box->setEnabled(false);
             box->setEnabled(true);
             t("Root").setPosition({5, 0, 0});
         }},
        {"the object put away and back, then moved",
         [&] {
             SceneObject* mid = find("Root/Mid");
             mid->setActive(false);
             mid->setActive(true);
             t("Root/Mid").setLocalPosition({0, 0, 4});
         }},
    };
    // The scene is loaded anew for each case, so moves do not add up. The lambdas look objects up
    // by path when they run, which makes them find the newly loaded ones.
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        load(R"({"objects": [
          {"name": "Root", "children": [{"name": "Mid", "children": [
             {"name": "Wall", "position": [0, 0, 2], "components": [
               {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "BoxCollider", "size": [1, 1, 1]}]}]}]}]})");
        runner.setFrameTime(0.02f);
        runner.step(3);
        SceneObject* wall = find("Root/Mid/Wall");
        ASSERT_EQ(hitAt({0, 0, 2}), "Wall");
        move();
        runner.step();
        const Vector3 now = wall->transform().position();
        // The box reaches 0.5 from its centre, so past 1.5 it no longer covers the old spot and
        // "nothing" is a fair expectation there. The last case, for instance, puts the wall at z =
        // 2 + 4 = 6.
        ASSERT_GT((now - Vector3(0, 0, 2)).magnitude(), 1.5f) << "the case moves the wall away";
        EXPECT_EQ(hitAt(now), "Wall");
        EXPECT_EQ(hitAt({0, 0, 2}), "nothing");
        // A second move catches a collider that was updated once and then dropped from tracking.
        t("Root").translate({0, 0, 3}, Space::World);
        runner.step();
        EXPECT_EQ(hitAt(wall->transform().position()), "Wall") << "still followed after being re-placed";
    }
}

TEST_F(StaticColliders, ThatAreDestroyedAfterAMoveLeaveNothingBehind) {
    load(R"({"objects": [
      {"name": "Wall", "position": [0, 0, 2], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]},
      {"name": "Other", "position": [4, 0, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}]})");
    runner.setFrameTime(0.02f);
    runner.step(2);
    t("Wall").setPosition({0, 0, 6});
    SceneObject::destroy(find("Wall"));
    // Both changes fall between the same two steps, so a destroyed collider with a pending move
    // must not keep the live one from being updated.
    t("Other").setPosition({4, 0, 6});
    runner.step(2);
    EXPECT_EQ(hitAt({0, 0, 2}), "nothing");
    EXPECT_EQ(hitAt({0, 0, 6}), "nothing");
    EXPECT_EQ(hitAt({4, 0, 6}), "Other");
}

}  // namespace
