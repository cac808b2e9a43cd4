/*
 * Checks that a truck's shadow patch lies on the ground below it, turns and shrinks with it, and
 * goes when the truck goes. The scene has ground with its top at height 0 and a kinematic truck,
 * which stays wherever the test puts it. One test walks through the truck's states in order,
 * stepping after each change so the shadow can follow.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.hpp"
#include "tests/support/GameTest.hpp"

namespace {

using engine::Vector3;

class GroundShadowTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        load(R"({"objects": [
          {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
          {"name": "Truck", "position": [3, 0.4, 2], "rotation": [0, 40, 0],
           "components": [{"type": "RigidBody", "mass": 1000, "isKinematic": true},
                          {"type": "BoxCollider", "size": [2, 1, 4], "center": [0, 1, 0]}],
           "children": [{"name": "Shadow", "components": [{"type": "GroundShadow"}]}]}]})");
        runner.step();
        // Looked up by name after the step, since by then the shadow is no longer a child of the
        // truck.
        shadow = find("Shadow");
    }
    engine::SceneObject* shadow = nullptr;
};

TEST_F(GroundShadowTest, LiesOnTheGroundUnderItsTruckAndGoesWithIt) {
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->parent(), nullptr) << "drawn from the scene's root";
    const Vector3 p = shadow->transform().position();
    EXPECT_NEAR(p.x, 3.0f, 1e-3f);
    EXPECT_NEAR(p.z, 2.0f, 1e-3f);
    // The truck's collider spans heights 0.9 to 1.9 (0.4 + 1, plus or minus 0.5), so resting on it
    // would give a clearly larger value.
    EXPECT_NEAR(p.y, 0.06f, 1e-3f) << "on the ground, not on the truck's own collider";
    EXPECT_NEAR(shadow->transform().eulerAngles().y, 40.0f, 0.01f);

    engine::SceneObject* truck = find("Truck");
    truck->transform().setPosition({3, 3.0f, 2});  // 3 m up: half size
    runner.step();
    EXPECT_NEAR(shadow->transform().localScale().x, 0.5f, 0.01f);

    truck->setActive(false);
    runner.step();
    // The shadow is a root of its own, so switching the truck off does not hide it; a zero scale
    // does.
    EXPECT_EQ(shadow->transform().localScale(), Vector3::zero()) << "a truck put away hides its patch";

    engine::SceneObject::destroy(truck);
    // For the same reason it does not die with the truck as a child would, and gets two frames to
    // be gone.
    runner.step(2);
    EXPECT_EQ(engine::SceneObject::find("Shadow"), nullptr);
}

}  // namespace
