#include <gtest/gtest.h>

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

class TriggerProbe : public Component {
public:
    std::vector<std::string> seen;
    void onTriggerEnter(Collider& other) override { seen.push_back("enter " + other.object().name()); }
    void onTriggerExit(Collider& other) override { seen.push_back("exit " + other.object().name()); }
};

class PhysicsComponents : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PhysicsSystem::reset();
        registerPhysicsTypes();
        TypeRegistry::instance().add<TriggerProbe>("TriggerProbe");
    }
};

TEST_F(PhysicsComponents, BodiesFallOnStaticGroundAndTriggersReachBothSides) {
    load(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [50, 1, 50]}]},
      {"name": "Crate", "position": [0, 5, 0], "components": [
         {"type": "RigidBody", "mass": 10}, {"type": "TriggerProbe"}],
       "children": [{"name": "Shell", "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}]},
      {"name": "Gate", "position": [0, 2, 0], "components": [
         {"type": "BoxCollider", "size": [4, 0.5, 4], "isTrigger": true}, {"type": "TriggerProbe"}]}]})");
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
    runner.stepSeconds(2.f);
    auto wheels = find("Cart")->getComponentsInChildren<WheelCollider>();
    ASSERT_EQ(wheels.size(), 4u);
    for (auto* w : wheels) EXPECT_TRUE(w->isGrounded()) << w->object().name();
    for (auto* w : wheels) {
        w->setMotorTorque(300);
        w->setBrakeTorque(-5);
    }
    EXPECT_EQ(wheels[0]->brakeTorque(), 0.f);
    runner.stepSeconds(2.f);
    auto* rb = find("Cart")->getComponent<RigidBody>();
    EXPECT_GT(rb->velocity().z, 1.f) << "drives forward";
    EXPECT_GT(wheels[0]->rpm(), 10.f);
    Vector3 p;
    Quaternion q;
    wheels[0]->getWorldPose(p, q);
    EXPECT_LT(p.y, find("FL")->transform().position().y) << "the wheel hangs below its mount";
}

}  // namespace
