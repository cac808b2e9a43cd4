/*
 * Drives each of the five trucks over the proving ground with held keys and checks the motion that
 * comes out of the physics. A test places its truck at a named start point, lets it settle where
 * that matters, holds or releases keys and steps the simulation while recording the extreme or
 * summed values. Loops that wait for an event also carry a time limit, and the checks after them
 * tell which of the two ended the loop. The limits are wide enough to hold for all five trucks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "tests/game/vehicle/ProvingGround.hpp"

namespace vehicle_test {
namespace {

using engine::KeyCode;

class EachTruck : public ProvingGround, public ::testing::WithParamInterface<int> {
  protected:
    // Measured from +z towards +x: facing +z gives 0 and facing +x gives 90, so a right turn
    // raises it. It jumps from 180 to -180 when the truck faces backward.
    float headingDegrees() const {
        Vector3 f = truck->transform().forward();
        return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
    }
    bool allGrounded() const {
        for (const auto& w : truck->Wheels)
            if (!w.wheelCollider->isGrounded()) return false;
        return true;
    }
    // Not the opposite of allGrounded: with two wheels down, both return false.
    bool noneGrounded() const {
        for (const auto& w : truck->Wheels)
            if (w.wheelCollider->isGrounded()) return false;
        return true;
    }
};

TEST_P(EachTruck, AtRestSettlesOnTheSpringsTargetAndStaysStill) {
    start(GetParam(), "Start");
    run(2);
    for (const auto& w : truck->Wheels) {
        const engine::WheelCollider& wc = *w.wheelCollider;
        EXPECT_TRUE(wc.isGrounded());
        // The spring rests at its target share of the travel: a target of 0.5 on a travel of 0.2
        // m, for example, means 0.1 m of compression.
        EXPECT_NEAR(wc.compression(), wc.suspensionSpring.targetPosition * wc.suspensionDistance, 0.005f);
    }
    const Vector3 settled = position();
    // The distance is taken after each step, so a truck that rocks and comes back to its place is
    // still caught.
    float worst = 0;
    for (int i = 0; i < frames(10); ++i) {
        runner.step();
        worst = std::max(worst, Vector3::distance(settled, position()));
    }
    EXPECT_LT(worst, 0.001f);
    EXPECT_EQ(truck->gear(), 1);
    EXPECT_NEAR(truck->rpm(), 1250.0f, 1.0f);
}

TEST_P(EachTruck, FullThrottleOnTheFlatNearsButNeverPassesItsMaximumSpeed) {
    start(GetParam(), "Start");
    run(1);
    runner.holdKey(KeyCode::UpArrow);
    float top = 0;
    for (int i = 0; i < frames(25); ++i) {
        runner.step();
        // The peak over the whole run is kept, since a short overshoot would not show in the final
        // speed. With a MaxSpeed of 20 it must lie between 18 and 21.
        top = std::max(top, speed());
    }
    EXPECT_GE(top, 0.9f * truck->MaxSpeed);
    EXPECT_LE(top, 1.05f * truck->MaxSpeed);
    EXPECT_NEAR(position().x, 0.0f, 1.5f) << "drives straight ahead";
    EXPECT_EQ(truck->gear(), 4);
}

TEST_P(EachTruck, BrakedOnTheTwentyDegreeSlopeDoesNotCreep) {
    // The brake is held before the truck is placed, so it has no unbraked step in which to start
    // rolling.
    runner.holdKey(KeyCode::Space);
    start(GetParam(), "OnSlope20");
    run(2);
    const Vector3 held = position();
    run(10);
    EXPECT_LT(Vector3::distance(held, position()), 0.02f);
    EXPECT_TRUE(allGrounded());
}

TEST_P(EachTruck, ClimbsTheTwentyDegreeSlopeFromAStandstill) {
    start(GetParam(), "Slope20");
    run(1);
    // Shows that the climb starts without a run-up; otherwise momentum could carry the truck up
    // part of the slope.
    ASSERT_LT(speed(), 0.05f);
    runner.holdKey(KeyCode::UpArrow);
    float seconds = 0;
    while (position().y < 4.8f && seconds < 30) {
        runner.step();
        seconds += engine::Time::kFixedStep;
    }
    EXPECT_GE(position().y, 4.8f) << "on the plateau 5 m up after " << seconds << " s";
    EXPECT_GT(up().y, 0.9f);
}

TEST_P(EachTruck, HoldingTheBrakeAtSpeedStopsItThenDrivesItBackward) {
    start(GetParam(), "Start");
    runner.holdKey(KeyCode::UpArrow);
    run(5);
    runner.releaseKey(KeyCode::UpArrow);
    ASSERT_GT(forwardSpeed(), 8.0f);
    runner.holdKey(KeyCode::DownArrow);
    // Half a second is short enough that the truck still rolls forward, which is the state in
    // which the brake and the backward pull act together.
    run(0.5f);
    EXPECT_EQ(truck->throttle(), -1.0f);
    EXPECT_GT(truck->Wheels[0].brakeTorq, 0.0f) << "brakes while the wheels still roll forward";
    EXPECT_LT(truck->Wheels[0].wheelCollider->motorTorque(), 0.0f) << "and pulls backward at once";
    // Starts at 0.5 because that much braking has already been run.
    float seconds = 0.5f;
    while (forwardSpeed() > 0 && seconds < 15) {
        runner.step();
        seconds += engine::Time::kFixedStep;
    }
    EXPECT_LE(forwardSpeed(), 0.0f) << "stopped within " << seconds << " s";
    run(4);
    EXPECT_LT(forwardSpeed(), -2.0f) << "then reverses";
    EXPECT_FALSE(truck->isMovingForward);
    for (const auto& w : truck->Wheels) {
        EXPECT_EQ(w.brakeTorq, 0.0f) << "rolling backward with the throttle at -1 releases the brake";
        EXPECT_LT(w.wheelCollider->rpm(), -20.0f);
    }
}

TEST_P(EachTruck, OffTheRampItLandsOnItsWheels) {
    start(GetParam(), "Ramp");
    runner.holdKey(KeyCode::UpArrow);
    bool flew = false;
    float lowestUp = 1;
    for (int i = 0; i < frames(20) && position().z < 90; ++i) {
        runner.step();
        // A single step with all wheels off the ground is enough to count as a flight.
        flew = flew || noneGrounded();
        // The y of the up vector is the cosine of the tilt, so the limit of 0.7 allows about 45
        // degrees in the air and 0.95 after landing about 18.
        lowestUp = std::min(lowestUp, up().y);
    }
    runner.releaseKey(KeyCode::UpArrow);
    run(3);
    EXPECT_TRUE(flew) << "left the ground off the ramp";
    EXPECT_GT(lowestUp, 0.7f) << "never tipped far";
    EXPECT_GT(up().y, 0.95f);
    EXPECT_TRUE(allGrounded());
}

TEST_P(EachTruck, FullSteeringAtTenMetresPerSecondTurnsWithoutRollingOver) {
    start(GetParam(), "Start");
    runner.holdKey(KeyCode::UpArrow);
    for (int i = 0; i < frames(15) && forwardSpeed() < 10; ++i)
        runner.step();
    ASSERT_GE(forwardSpeed(), 10.0f);
    runner.releaseKey(KeyCode::UpArrow);
    const float heading0 = headingDegrees();
    runner.holdKey(KeyCode::RightArrow);
    float lowestUp = 1, turned = 0, last = heading0;
    for (int i = 0; i < frames(4); ++i) {
        runner.step();
        lowestUp = std::min(lowestUp, up().y);
        // Summing the small turns avoids the jump at 180 degrees: going from 179 to -179 adds 2,
        // where a plain difference would give -358.
        turned += engine::Mathf::deltaAngle(last, headingDegrees());
        last = headingDegrees();
    }
    EXPECT_GT(turned, 60.0f) << "positive steering turns right";
    EXPECT_GT(lowestUp, 0.85f);
    EXPECT_TRUE(allGrounded());
}

TEST_P(EachTruck, TheRevolutionsFollowTheWheelsOwnSpin) {
    start(GetParam(), "Start");
    runner.holdKey(KeyCode::UpArrow);
    run(1.5f);
    for (const auto& w : truck->Wheels) {
        const engine::WheelCollider& wc = *w.wheelCollider;
        // Speed over circumference gives turns per second, times 60 for rpm: 10 m/s on a radius of
        // 0.5 m is 10 / 3.14 * 60, about 191 rpm.
        const float rolling = forwardSpeed() / (2 * engine::Mathf::PI * wc.radius) * 60;
        EXPECT_GT(wc.rpm(), rolling * 0.98f) << "a driven tyre spins at least as fast as it rolls";
        EXPECT_LT(wc.rpm(), rolling * 1.3f);
        // The drawn wheel turns by the rpm over one step, forward.
        Vector3 p;
        engine::Quaternion before, after;
        wc.getWorldPose(p, before);
        // Read before the step, together with the first pose, since the step may change it. The
        // step advances the whole truck, so each wheel is measured one step later than the one
        // before.
        const float rpm = wc.rpm();
        runner.step();
        wc.getWorldPose(p, after);
        // Taking the first rotation out on the left leaves the turn in the wheel's own frame,
        // where its axle is the x axis.
        const engine::Quaternion spin = engine::Quaternion::inverse(before) * after;
        float degrees;
        Vector3 axis;
        spin.toAngleAxis(degrees, axis);
        // An angle and axis can describe the same turn in two ways. Folding 350 to -10 and
        // flipping the sign when the axis points to -x makes a forward spin positive.
        if (degrees > 180) degrees -= 360;
        if (axis.x < 0) degrees = -degrees;
        // At 300 rpm the wheel turns 1800 degrees per second, scaled here to one fixed step.
        EXPECT_NEAR(degrees, rpm / 60 * 360 * engine::Time::kFixedStep, 2.0f);
    }
    runner.releaseKey(KeyCode::UpArrow);
    runner.holdKey(KeyCode::DownArrow);
    run(8);
    for (const auto& w : truck->Wheels)
        EXPECT_LT(w.wheelCollider->rpm(), -20.0f) << "reversing spins them backward";
}

// Range leaves out its end, so this gives car0 to car4.
INSTANTIATE_TEST_SUITE_P(Trucks, EachTruck, ::testing::Range(0, 5),
                         [](const auto& info) { return "car" + std::to_string(info.param); });

}  // namespace
}  // namespace vehicle_test
