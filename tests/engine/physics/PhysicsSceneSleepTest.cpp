#include <gtest/gtest.h>

#include "engine/physics/PhysicsScene.hpp"

// Resting bodies fall asleep by islands (bodies that touch, through anything but fixed ground); the per-step
// island pass only revisits what can move, so these cases mix steps with and without new bodies.
namespace {

using namespace engine;

BodyId addBox(PhysicsScene& scene, BodyType type, Vector3 at, Vector3 size) {
    BodyDesc d;
    d.type = type;
    d.position = at;
    d.colliders.push_back(ColliderDesc::box(size));
    return scene.createBody(d);
}

void run(PhysicsScene& scene, int steps) {
    for (int i = 0; i < steps; ++i)
        scene.step(0.02f);
}

TEST(PhysicsSceneSleep, APileSleepsAndWakesAsOneIslandAndGroundDoesNotJoinIslands) {
    PhysicsScene scene;
    addBox(scene, BodyType::Static, {0, -0.5f, 0}, {100, 1, 100});
    for (int i = 0; i < 50; ++i)  // scenery that never moves
        addBox(scene, BodyType::Static, {30.0f + i, 0.5f, 30}, {0.5f, 1, 0.5f});
    BodyId bottom = addBox(scene, BodyType::Dynamic, {0, 0.5f, 0}, {1, 1, 1});
    BodyId top = addBox(scene, BodyType::Dynamic, {0, 1.5f, 0}, {1, 1, 1});
    BodyId apart = addBox(scene, BodyType::Dynamic, {10, 0.5f, 0}, {1, 1, 1});
    run(scene, 200);
    ASSERT_TRUE(scene.isSleeping(bottom) && scene.isSleeping(top) && scene.isSleeping(apart));

    // A box dropped on the pile wakes both of its boxes, not the one resting elsewhere on the same ground.
    BodyId dropped = addBox(scene, BodyType::Dynamic, {0, 4, 0}, {1, 1, 1});
    run(scene, 40);
    EXPECT_FALSE(scene.isSleeping(bottom));
    EXPECT_FALSE(scene.isSleeping(top));
    EXPECT_TRUE(scene.isSleeping(apart));
    run(scene, 300);
    EXPECT_TRUE(scene.isSleeping(bottom) && scene.isSleeping(top) && scene.isSleeping(dropped))
        << "the pile of three sleeps again";
    EXPECT_NEAR(scene.pose(dropped).position.y, 2.5f, 0.05f);
}

}  // namespace
