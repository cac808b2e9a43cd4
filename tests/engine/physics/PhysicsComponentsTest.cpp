/*
 * Loads small scenes from JSON text, steps the frame runner and checks what the physics components
 * did to the scene's objects. The fixture resets the physics system and registers the component
 * types first, because the "type" names in the JSON are matched against that registry. The tests
 * then look objects up by name or path and read transforms, recorded trigger events or wheel
 * state. Positions are read from scene transforms rather than from the physics scene, so the
 * copying between the two is under test as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "tests/support/EngineTest.hpp"

using namespace engine;

namespace {

// Keeps trigger callbacks in the order they arrive. The stored name is that of the object holding
// the other collider, which may be a child of the body's object.
class TriggerProbe : public Component {
  public:
    std::vector<std::string> seen;
    void onTriggerEnter(Collider& other) override { seen.push_back("enter " + other.object().name()); }
    void onTriggerExit(Collider& other) override { seen.push_back("exit " + other.object().name()); }
};

class PhysicsComponents : public testsupport::EngineTest {
  protected:
    // PhysicsSystem is reached through static calls, so it is reset here to keep one test's state
    // out of the next. Registration has to come before any load() that names these types.
    void SetUp() override {
        EngineTest::SetUp();
        PhysicsSystem::reset();
        registerPhysicsTypes();
        TypeRegistry::instance().add<TriggerProbe>("TriggerProbe");
    }
};

TEST_F(PhysicsComponents, BodiesFallOnStaticGroundAndTriggersReachBothSides) {
    // The ground's top is at -0.5 + 1/2 = 0. Crate has the body but no collider; its shape is on
    // the child Shell, so it rests with its centre at 0.5. Gate fills y 1.75 to 2.25, which the
    // falling box crosses completely, giving one enter and one exit.
    load(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [50, 1, 50]}]},
      {"name": "Crate", "position": [0, 5, 0], "components": [
         {"type": "RigidBody", "mass": 10}, {"type": "TriggerProbe"}],
       "children": [{"name": "Shell", "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}]},
      {"name": "Gate", "position": [0, 2, 0], "components": [
         {"type": "BoxCollider", "size": [4, 0.5, 4], "isTrigger": true}, {"type": "TriggerProbe"}]}]})");
    // Falling 4.5 m takes just under 1 s, which leaves about 2 s to settle.
    runner.stepSeconds(3.f);
    SceneObject* crate = find("Crate");
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << "rests on the ground";
    auto& gate = find("Gate")->getComponent<TriggerProbe>()->seen;
    auto& mine = crate->getComponent<TriggerProbe>()->seen;
    ASSERT_GE(gate.size(), 2u);
    EXPECT_EQ(gate[0], "enter Shell");
    EXPECT_EQ(gate[1], "exit Shell");
    ASSERT_GE(mine.size(), 1u) << "a collider on a child reports to the body's object too";
    EXPECT_EQ(mine[0], "enter Gate");
}

TEST_F(PhysicsComponents, MovingBodiesAreDrawnBetweenSteps) {
    load(R"({"objects": [{"name": "Puck", "components": [{"type": "RigidBody", "useGravity": false},
                                                          {"type": "SphereCollider", "radius": 0.5}]}]})");
    auto* rb = find("Puck")->getComponent<RigidBody>();
    rb->setVelocity(Vector3(1, 0, 0));
    runner.setFrameTime(0.03f);  // one and a half physics steps per frame
    runner.step(10);
    float x = find("Puck")->transform().position().x;
    // 0.3 s have passed in 15 whole steps; drawn between the last two steps, the puck lags at most one.
    EXPECT_GE(x, 0.28f - 1e-4f);
    EXPECT_LE(x, 0.30f + 1e-4f);
    rb->teleport(Vector3(10, 0, 0), Quaternion::identity());
    runner.step();
    // One more 0.03 s frame at 1 m/s adds at most a few centimetres. Blending from the pose before
    // the teleport, near x = 0.3, would draw the puck far outside this range.
    EXPECT_NEAR(find("Puck")->transform().position().x, 10.03f, 0.03f);
}

TEST_F(PhysicsComponents, WheelsCarryABodyAndReadBackTheirInputs) {
    load(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
      {"name": "Cart", "position": [0, 1.2, 0], "components": [
         {"type": "RigidBody", "mass": 800}, {"type": "BoxCollider", "size": [1.6, 0.5, 3]}],
       "children": [
         {"name": "FL", "position": [-0.8, 0, 1.2], "components": [{"type": "WheelCollider", "radius": 0.4}]},
         {"name": "FR", "position": [0.8, 0, 1.2], "components": [{"type": "WheelCollider", "radius": 0.4}]},
         {"name": "RL", "position": [-0.8, 0, -1.2], "components": [{"type": "WheelCollider", "radius": 0.4}]},
         {"name": "RR", "position": [0.8, 0, -1.2], "components": [{"type": "WheelCollider", "radius": 0.4}]}]}]})");
    // Lets the cart drop and settle on its wheels before they are asked about ground contact.
    runner.stepSeconds(2.f);
    auto wheels = find("Cart")->getComponentsInChildren<WheelCollider>();
    ASSERT_EQ(wheels.size(), 4u);
    for (auto* w : wheels)
        EXPECT_TRUE(w->isGrounded()) << w->object().name();
    for (auto* w : wheels) {
        w->setMotorTorque(300);
        w->setBrakeTorque(-5);
    }
    // The brake torque of -5 set above reads back as 0: negative values are clamped.
    EXPECT_EQ(wheels[0]->brakeTorque(), 0.f);
    runner.stepSeconds(2.f);
    auto* rb = find("Cart")->getComponent<RigidBody>();
    EXPECT_GT(rb->velocity().z, 1.f) << "drives forward";
    EXPECT_GT(wheels[0]->rpm(), 10.f);
    Vector3 p;
    Quaternion q;
    wheels[0]->getWorldPose(p, q);
    // The four mounts share one local height, so on a level cart FL's height serves for whichever
    // wheel comes first.
    EXPECT_LT(p.y, find("FL")->transform().position().y) << "the wheel hangs below its mount";
}

}  // namespace

// Static colliders are only re-placed when their transform's world values changed; every way of moving
// one (itself, an ancestor, several changes between two steps, a new parent) must reach the physics.
TEST_F(PhysicsComponents, StaticCollidersFollowEveryWayTheirObjectMoves) {
    // Looks the object up at the moment of the call. The moves below are built before any scene is
    // loaded and each case loads a new one, so references taken earlier would not do.
    auto t = [this](const char* path) -> Transform& { return find(path)->transform(); };
    // Wall starts at world (0, 0, 2). The root's move puts it at (5, 0, 2), and parent plus root
    // at (3 + 5, 0, 2) = (8, 0, 2). Under Other at (-7, 0, -2) it keeps its local offset and lands
    // at (-7, 0, 0).
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"the root moves",
         [&] {
             t("Root").setPosition({5, 0, 0});
         }},
        {"its parent, then the root",
         [&] {
             t("Root/Mid").setLocalPosition({3, 0, 0});
             t("Root").setPosition({5, 0, 0});
         }},
        {"the root turns",
         [&] {
             t("Root").setRotation(Quaternion::euler({0, 90, 0}));
         }},
        {"itself",
         [&] {
             t("Root/Mid/Wall").setLocalPosition({-4, 0, 2});
         }},
        {"a new parent", [&] { find("Root/Mid/Wall")->setParent(find("Other"), false); }},
    };
    // Casts straight down from y = 10 and ignores p.y. The scene has no ground, so an empty place
    // gives "nothing".
    auto hitAt = [](Vector3 p) -> std::string {
        auto hit = PhysicsSystem::raycast({p.x, 10, p.z}, {0, -1, 0}, 20.f);
        return hit && hit->collider ? hit->collider->object().name() : "nothing";
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        load(R"({"objects": [
          {"name": "Root", "children": [{"name": "Mid", "children": [
             {"name": "Wall", "position": [0, 0, 2], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}]}]},
          {"name": "Other", "position": [-7, 0, -2]}]})");
        runner.setFrameTime(0.02f);  // one physics step per frame
        runner.step(3);              // also lets the scene of the last case go
        SceneObject* wall = find("Root/Mid/Wall");
        // Proves the ray finds the wall here first; without this, the later "nothing" at the same
        // place would mean little.
        ASSERT_EQ(hitAt({0, 0, 2}), "Wall");
        move();
        runner.step();
        const Vector3 now = wall->transform().position();
        // 1.5 m is more than the 1 m box reaches from its centre even when turned, so the old
        // place must be empty.
        ASSERT_GT((now - Vector3(0, 0, 2)).magnitude(), 1.5f) << "the case moves the wall away";
        EXPECT_EQ(hitAt(now), "Wall");
        EXPECT_EQ(hitAt({0, 0, 2}), "nothing");
        // Still followed after it was re-placed once.
        wall->parent()->transform().translate({0, 0, 3}, Space::World);
        // The wall moved through its parent this time, so its world position changed while its
        // local one did not.
        runner.step();
        EXPECT_EQ(hitAt(wall->transform().position()), "Wall");
    }
}
