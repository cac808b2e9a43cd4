/*
 * Steps a follow camera through a two-object scene at 0.02 s a frame and compares its pose with
 * values worked out by hand. The fixture loads the scene and keeps pointers into it; a test then
 * sets the target and damping, moves the truck and steps the runner. Without a target the camera
 * is expected to stay put, so the target is handed over before the following is checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "game/level/SmoothFollow.hpp"
#include "tests/support/GameTest.hpp"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Measured from +Z towards +X, so a forward of (1, 0, 0) gives 90 degrees. The result lies in
// -180..180, so a heading of 350 reads as -10.
float headingOf(const engine::Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
}

class SmoothFollowTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        runner.setFrameTime(0.02f);
        load(R"({"objects": [{"name": "Truck", "position": [0, 2, 0]},
                            {"name": "Main Camera", "position": [0, 7, -10],
                             "components": [{"type": "SmoothFollow"}]}]})");
        follow = find("Main Camera")->getComponent<game::SmoothFollow>();
        truck = &find("Truck")->transform();
        camera = &follow->transform();
    }
    game::SmoothFollow* follow = nullptr;
    engine::Transform* truck = nullptr;
    engine::Transform* camera = nullptr;
};

TEST_F(SmoothFollowTest, WithoutATargetTheCameraStays) {
    runner.step(5);
    EXPECT_EQ(camera->position(), Vector3(0, 7, -10));
}

TEST_F(SmoothFollowTest, KeepsItsDistanceAndTurnsTheShortWayWithDampedHeadingAndHeight) {
    follow->target = engine::Handle<engine::Transform>(truck);
    // Camera behind a truck heading 10 degrees; the truck turns to 350 degrees: through 0, not 180.
    truck->setRotation(Quaternion::euler(0, 10, 0));
    follow->rotationDamping = 1000;  // fraction clamped to 1: the heading is taken at once
    runner.step();
    EXPECT_NEAR(headingOf(*camera), 10.0f, 0.05f);
    follow->rotationDamping = 3;
    truck->setRotation(Quaternion::euler(0, -10, 0));
    truck->setPosition({5, 4, 5});
    runner.step();
    // The short way from 10 to 350 is -20 degrees, and one frame takes 3 * 0.02 = 0.06 of it: 10 -
    // 1.2 = 8.8. Going the long way would give 10 + 340 * 0.06 = 30.4.
    const float expected = 10.0f - 20.0f * 3.0f * 0.02f;
    EXPECT_NEAR(headingOf(*camera), expected, 0.05f);
    const Vector3 p = camera->position();
    EXPECT_NEAR(std::hypot(p.x - 5, p.z - 5), 10.0f, 1e-3f) << "horizontal distance is not damped";
    const float y0 = 2 + 5;  // where the first frame took the height (7 -> 7)
    // The wanted height is 4 + 5 = 9. From 7, one frame covers 2 * 0.02 = 0.04 of the gap, which
    // gives 7.08.
    EXPECT_NEAR(p.y, y0 + (9 - y0) * 2.0f * 0.02f, 1e-3f);

    follow->rotationDamping = 0;
    const float before = headingOf(*camera);
    truck->setRotation(Quaternion::euler(0, 120, 0));
    runner.step(10);
    EXPECT_NEAR(headingOf(*camera), before, 0.05f) << "no damping, no turn";
}

TEST_F(SmoothFollowTest, OffsetTurnsWithTheHeadingOnlyAndTheCameraLooksAtIt) {
    follow->target = engine::Handle<engine::Transform>(truck);
    follow->offset = {0, 1.5f, 2};
    follow->rotationDamping = 1000;
    follow->heightDamping = 1000;
    truck->setRotation(Quaternion::euler(20, 90, 0));  // nose down 20 degrees, heading +X
    runner.step();
    // The heading of 90 turns the offset (0, 1.5, 2) into (2, 1.5, 0), and the truck stands at (0,
    // 2, 0). The pitch of 20 must not tilt it.
    const Vector3 focus(2, 3.5f, 0);
    const Vector3 look = (focus - camera->position()).normalized();
    EXPECT_NEAR(Vector3::dot(look, camera->forward()), 1.0f, 1e-4f);
    EXPECT_NEAR(camera->position().x, 2 - 10.0f, 1e-3f);
    EXPECT_NEAR(camera->position().y, 3.5f + 5, 1e-3f);

    // A pause: the time scale is nearly 0, so the damped parts hardly move.
    engine::Time::setTimeScale(1e-6f);
    follow->rotationDamping = 3;
    truck->setRotation(Quaternion::euler(0, -90, 0));
    runner.step(30);
    EXPECT_NEAR(headingOf(*camera), 90.0f, 0.01f);

    // A destroyed target stops the camera where it is.
    engine::Time::setTimeScale(1);
    engine::SceneObject::destroy(&truck->object());
    // With time running again and the truck facing -90, a camera that still followed would turn in
    // these frames, so the exact comparison below shows that it has stopped.
    runner.step();
    const Vector3 stays = camera->position();
    runner.step(5);
    EXPECT_EQ(camera->position(), stays);
}

}  // namespace
