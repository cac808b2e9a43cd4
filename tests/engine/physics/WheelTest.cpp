/*
 * Drives the TruckRig truck and its wheels through the physics scene and compares the results with
 * figures worked out by hand. The tests set torques, steering or settings on wheel ids, advance
 * time in fixed steps of kStep, and read speed, pose, rpm and ground contact back from the scene.
 * Most let the truck settle first, because it is created slightly above its ride height. Each test
 * builds its own rig, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.hpp"

#include "engine/physics/PhysicsScene.hpp"
#include "engine/physics/WheelFrictionCurve.hpp"
#include "tests/engine/physics/TruckRig.hpp"

namespace physics_test {
namespace {

// The wheel's spin angle about its own X axis, read from its world pose, degrees in [0, 360).
float spinAngleOf(const TruckRig& rig, WheelId wheel) {
    // The inverse body rotation takes the truck's own heading and tilt out, which leaves the
    // wheel's rotation relative to the body. The angle is a clean spin only while the wheel is not
    // steered.
    Quaternion local =
        Quaternion::inverse(rig.scene.pose(rig.body).rotation) * rig.scene.wheelPose(wheel).rotation;
    float degrees;
    Vector3 axis;
    local.toAngleAxis(degrees, axis);
    // The axis may come back as -X, and 90 degrees about -X is 270 about +X. The fmod then folds a
    // full 360 back to 0.
    if (axis.x < 0) degrees = 360.0f - degrees;
    return std::fmod(degrees + 360.0f, 360.0f);
}

TEST(WheelFrictionCurve, RisesToTheExtremumFallsToTheAsymptoteThenStaysFlat) {
    const WheelFrictionCurve c = WheelFrictionCurve::forwardDefault();
    // Slip 0.6 lies halfway between the peak at 0.4 and the flat part from 0.8, so its value is
    // halfway between 1.0 and 0.5. Slip -0.4 gives the same positive value as 0.4.
    struct Case {
        float slip, value;
    } cases[] = {{0.0f, 0.0f}, {0.4f, 1.0f}, {-0.4f, 1.0f}, {0.6f, 0.75f}, {0.8f, 0.5f}, {3.0f, 0.5f}};
    for (const Case& k : cases)
        EXPECT_NEAR(c.evaluate(k.slip), k.value, 1e-5f) << "slip " << k.slip;
    float previous = 0;
    for (float s = 0.02f; s <= 0.4f; s += 0.02f) {
        EXPECT_GT(c.evaluate(s), previous) << "rise is monotonic at " << s;
        previous = c.evaluate(s);
    }
    EXPECT_NEAR(c.slope(0.4f), 0.0f, 1e-5f);
    EXPECT_GT(c.slope(0.0f), 0.0f);
    WheelFrictionCurve stiff = c;
    // Stiffness scales the value: the peak of 1.0 becomes 2.0 at the same slip.
    stiff.stiffness = 2;
    EXPECT_NEAR(stiff.evaluate(0.4f), 2.0f, 1e-5f);
    EXPECT_NEAR(WheelFrictionCurve::sidewaysDefault().evaluate(0.5f), 0.75f, 1e-5f);
}

class TruckAtRest : public ::testing::TestWithParam<bool> {};

TEST_P(TruckAtRest, SettlesAtTheTargetPositionAndStaysStill) {
    TruckRig rig;
    for (WheelId w : rig.wheels) {
        // setWheelSettings takes the whole struct, so the current settings are read first.
        // Starting from a default one would lose the mount position given by the rig.
        WheelSettings s = rig.scene.wheelSettings(w);
        s.sphereCast = GetParam();
        ASSERT_TRUE(rig.scene.setWheelSettings(w, s));
    }
    rig.run(3);
    for (WheelId w : rig.wheels) {
        EXPECT_TRUE(rig.scene.isGrounded(w));
        EXPECT_NEAR(rig.scene.compression(w), 0.15f, 0.005f) << "target 0.5 of 0.3 m travel";
        EXPECT_NEAR(rig.scene.wheelPose(w).position.y, 0.5f, 0.005f) << "wheel centre one radius up";
        // The weight of 1500 * 9.81 = 14715 N rests evenly on four wheels, about 3679 N each.
        EXPECT_NEAR(rig.scene.groundHit(w)->force, 1500 * 9.81f / 4, 30.0f);
        EXPECT_EQ(rig.scene.groundHit(w)->body, rig.ground);
        EXPECT_EQ(rig.scene.groundHit(w)->colliderUserData, 0u);
    }
    // The reference pose is taken after settling. The 500 steps cover 10 s, and the largest
    // distance is kept, so a truck that sways and returns fails too.
    PhysicsPose start = rig.scene.pose(rig.body);
    float worst = 0;
    for (int i = 0; i < 500; ++i) {
        rig.scene.step(kStep);
        worst = std::max(worst, Vector3::distance(start.position, rig.position()));
    }
    EXPECT_LT(worst, 0.001f);
    EXPECT_LT(Quaternion::angle(start.rotation, rig.scene.pose(rig.body).rotation), 0.05f);
    EXPECT_NEAR(rig.scene.rpm(rig.wheels[0]), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Casts, TruckAtRest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SphereCast" : "Ray"; });

TEST(Truck, FullMotorTorqueAcceleratesAndTheWheelsSpinWithTheirRpm) {
    TruckRig rig;
    rig.run(1);
    rig.setMotor(600);
    rig.run(3);
    EXPECT_GT(rig.forwardSpeed(), 5.0f);
    EXPECT_NEAR(rig.position().x, 0.0f, 0.05f) << "drives straight";
    for (WheelId w : rig.wheels) {
        float rpm = rig.scene.rpm(w);
        // Rpm of a wheel of 0.5 m radius rolling without slip: 5 m/s over a circumference of 3.14
        // m is 1.59 turns a second, or about 95 rpm.
        float rolling = rig.forwardSpeed() / (2 * Mathf::PI * 0.5f) * 60;
        EXPECT_GT(rpm, rolling) << "a driven tyre slips forward";
        EXPECT_LT(rpm, rolling * 1.2f);
        float before = spinAngleOf(rig, w);
        rig.scene.step(kStep);
        // Adding 360 before fmod keeps the difference positive across the wrap: from 350 to 10
        // degrees is 20. This holds while a wheel turns less than once per step; 100 rpm is only
        // 12 degrees in 0.02 s.
        float turned = std::fmod(spinAngleOf(rig, w) - before + 360.0f, 360.0f);
        EXPECT_NEAR(turned, rig.scene.rpm(w) / 60.0f * 360.0f * kStep, 0.05f) << "pose spins by rpm, forward";
    }
}

TEST(Truck, ReverseTorqueDrivesBackward) {
    TruckRig rig;
    rig.run(1);
    rig.setMotor(-600);
    rig.run(2);
    EXPECT_LT(rig.forwardSpeed(), -3.0f);
    EXPECT_LT(rig.scene.rpm(rig.wheels[2]), 0.0f);
}

// The parameters are the slope in degrees and whether the ground is a triangle mesh instead of a
// box.
class BrakedOnSlope : public ::testing::TestWithParam<std::tuple<float, bool>> {};

TEST_P(BrakedOnSlope, DoesNotCreep) {
    auto [degrees, mesh] = GetParam();
    TruckRig rig(degrees, mesh);
    rig.setBrake(1500);
    rig.run(2);
    // The start is read after 2 s on the brakes, so that the suspension settling is not counted as
    // creep.
    Vector3 start = rig.position();
    rig.run(10);
    EXPECT_LT(Vector3::distance(start, rig.position()), 0.02f);
    for (WheelId w : rig.wheels)
        EXPECT_TRUE(rig.scene.isGrounded(w));
}

INSTANTIATE_TEST_SUITE_P(Slopes, BrakedOnSlope,
                         ::testing::Values(std::tuple(10.0f, false), std::tuple(20.0f, false),
                                           std::tuple(30.0f, false), std::tuple(20.0f, true)));

TEST(Truck, UnbrakedOnSteepSlopeRollsDown) {
    // Holding is for slow contacts only: once rolling, a free truck must not be stuck to the hill.
    TruckRig rig(20);
    rig.run(0.5f);
    // The rig's forward points downhill. On 20 degrees gravity adds about 3.4 m/s each second, so
    // 2 m/s could grow to about 8.7 in 2 s without losses; the limit of 6 leaves room for them.
    rig.scene.setVelocity(rig.body, rig.forward() * 2.0f);
    rig.run(2);
    EXPECT_GT(rig.forwardSpeed(), 6.0f);
}

TEST(Truck, HoldingTheBrakeAtSpeedStopsIt) {
    TruckRig rig;
    rig.run(1);
    rig.setMotor(800);
    while (rig.forwardSpeed() < 15)
        rig.scene.step(kStep);
    rig.setMotor(0);
    rig.setBrake(3000);
    rig.run(1);
    // The comparison with zero is exact: the brake must hold the wheel at rest, not let it jitter
    // around zero, while the truck still slides.
    EXPECT_EQ(rig.scene.rpm(rig.wheels[0]), 0.0f) << "brake locks the wheel; it never spins backward";
    EXPECT_LT(rig.forwardSpeed(), 12.0f);
    rig.run(4);
    EXPECT_LT(std::fabs(rig.forwardSpeed()), 0.05f);
    Vector3 stopped = rig.position();
    rig.run(2);
    EXPECT_LT(Vector3::distance(stopped, rig.position()), 0.005f);
}

TEST(Truck, FullSteeringAtTenMetresPerSecondTurnsRightWithoutRollingOver) {
    TruckRig rig;
    rig.run(1);
    rig.setMotor(800);
    while (rig.forwardSpeed() < 10)
        rig.scene.step(kStep);
    rig.setMotor(300);
    rig.setSteer(30);
    float lowestUp = 1;
    for (int i = 0; i < 150; ++i) {
        rig.scene.step(kStep);
        // The y of the body's up vector is 1 when upright, and 0.95 is a lean of about 18 degrees.
        // The minimum over all steps catches a brief tilt that the final pose would hide.
        lowestUp = std::min(lowestUp, rig.up().y);
    }
    Vector3 f = rig.forward();
    // With x first, atan2 measures from +Z towards +X, so a right turn is positive. A turn past
    // 180 degrees would wrap to a negative heading.
    float heading = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    EXPECT_GT(heading, 60.0f) << "positive steering turns right";
    EXPECT_GT(lowestUp, 0.95f);
    for (WheelId w : rig.wheels)
        EXPECT_TRUE(rig.scene.isGrounded(w));
}

TEST(Wheel, BrakeStopsTheSpinButNeverReversesIt) {
    TruckRig rig;
    rig.scene.setUseGravity(rig.body, false);
    // High up and without gravity the wheel touches nothing, so only motor and brake torque act on
    // its spin.
    rig.scene.setPose(rig.body, {0, 50, 0}, Quaternion::identity());
    WheelId w = rig.wheels[0];
    rig.scene.setMotorTorque(w, 100);
    rig.run(1);
    ASSERT_FALSE(rig.scene.isGrounded(w));
    // Free spin: I = m r^2 / 2 = 2.5 kg m^2, so 100 N m for 1 s gives 40 rad/s.
    EXPECT_NEAR(rig.scene.rpm(w), 40.0f * 60.0f / (2 * Mathf::PI), 1.0f);
    // The phases run in order and each inherits the spin of the one before. A brake of 50 N m
    // takes 20 rad/s off each second, so 40 rad/s is gone after 2 of the 3 s. Then -30 is too weak
    // to overcome the brake, while -100 leaves -50 N m to turn the wheel backward.
    struct Phase {
        float motor, brake, seconds, expectedRpmSign;
    } phases[] = {{0, 50, 3, 0}, {-30, 50, 1, 0}, {-100, 50, 1, -1}};
    for (const Phase& p : phases) {
        rig.scene.setMotorTorque(w, p.motor);
        rig.scene.setBrakeTorque(w, p.brake);
        rig.run(p.seconds);
        float rpm = rig.scene.rpm(w);
        if (p.expectedRpmSign == 0) {
            EXPECT_EQ(rpm, 0.0f) << "motor " << p.motor << " brake " << p.brake;
        } else {
            EXPECT_LT(rpm, 0.0f) << "a motor stronger than the brake still turns the wheel";
        }
    }
    // A negative brake torque is stored as 0.
    rig.scene.setBrakeTorque(w, -5);
    EXPECT_EQ(rig.scene.brakeTorque(w), 0.0f);
    rig.scene.setBrakeTorque(w, 1234);
    EXPECT_EQ(rig.scene.brakeTorque(w), 1234.0f);
}

TEST(Wheel, PoseFollowsSteeringAndSuspension) {
    TruckRig rig;
    rig.run(2);
    WheelId w = rig.wheels[1];
    rig.scene.setSteerAngle(w, 30);
    // No step runs between steering and this read, so the pose has to show the new angle at once.
    Vector3 forward = rig.scene.wheelPose(w).rotation * Vector3::forward();
    EXPECT_NEAR(std::atan2(forward.x, forward.z) * Mathf::Rad2Deg, 30.0f, 0.1f);
    EXPECT_NEAR(rig.scene.wheelPose(w).position.x, 0.9f, 1e-3f);
    rig.scene.setPose(rig.body, {0, 10, 0}, Quaternion::identity());
    rig.scene.step(kStep);
    EXPECT_FALSE(rig.scene.isGrounded(w));
    EXPECT_FALSE(rig.scene.groundHit(w).has_value());
    // The mount is 0.2 below the body origin and the wheel hangs 0.3 further down. The body's
    // current height is used because it falls a little during the step.
    EXPECT_NEAR(rig.scene.wheelPose(w).position.y, rig.position().y - 0.2f - 0.3f, 1e-3f)
        << "hangs at full travel";
}

TEST(Wheel, BrokenSettingsAreRefusedWithAClearError) {
    TruckRig rig;
    struct Case {
        const char* name;
        void (*change)(WheelSettings&);
        const char* message;
    } cases[] = {
        {"zero radius", [](WheelSettings& s) { s.radius = 0; }, "radius 0 must be greater than 0"},
        {"negative radius", [](WheelSettings& s) { s.radius = -0.5f; }, "radius -0.5 must be greater than 0"},
        {"zero mass", [](WheelSettings& s) { s.mass = 0; }, "mass 0 must be greater than 0"},
        {"target past 1", [](WheelSettings& s) { s.targetPosition = 1.5f; }, "target position 1.5"},
        {"curve", [](WheelSettings& s) { s.sidewaysFriction.extremumSlip = 0; }, "sideways friction curve"},
    };
    // Each case breaks one field of otherwise default settings. The log is cleared per case and
    // read before setWheelSettings runs, so the messages checked come from createWheel.
    for (const Case& c : cases) {
        WheelSettings s;
        c.change(s);
        Log::clear();
        EXPECT_FALSE(rig.scene.createWheel(rig.body, s).valid()) << c.name;
        EXPECT_TRUE(Log::contains(Log::Level::Error, "wheel on body 'truck' refused")) << c.name;
        EXPECT_TRUE(Log::contains(Log::Level::Error, c.message)) << c.name << ": " << rig.scene.lastError();
        EXPECT_FALSE(rig.scene.setWheelSettings(rig.wheels[0], s)) << c.name;
    }
    EXPECT_EQ(rig.scene.wheelSettings(rig.wheels[0]).radius, 0.5f) << "a refused change loses nothing";
    EXPECT_FALSE(rig.scene.createWheel(rig.ground, WheelSettings{}).valid());
    EXPECT_TRUE(Log::contains(Log::Level::Error, "a static body cannot carry wheels"));
}

TEST(Wheel, DestroyingTheBodyInvalidatesItsWheels) {
    TruckRig rig;
    rig.scene.destroyBody(rig.body);
    for (WheelId w : rig.wheels)
        EXPECT_FALSE(rig.scene.isValid(w));
    // A wheel id that outlived its body reads as 0 rpm, and the step after it must run without the
    // removed wheels.
    EXPECT_EQ(rig.scene.rpm(rig.wheels[0]), 0.0f);
    rig.scene.step(kStep);
}

}  // namespace
}  // namespace physics_test
