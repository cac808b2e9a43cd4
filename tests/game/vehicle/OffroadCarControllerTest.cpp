/*
 * Pins down the truck model's numbers: motor and brake torque, steering, gears, engine speed,
 * centre of mass, and the cases in which it switches itself off. Tests edit a RigScene, load it
 * with loadRig, feed controls through Move, advance frames, and read the wheels and the
 * controller. Several lift the truck off the ground without gravity, so that contact and falling
 * do not disturb the speed they set. The gear and rpm tables depend on their row order, since each
 * row starts from the gear the row before it left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/input/KeyCode.hpp"
#include "tests/game/vehicle/RigScene.hpp"

namespace vehicle_test {
namespace {

using engine::Log;
using engine::Vector3;

// The level and the whole text must match, so a reworded message counts as 0. Repeats are counted,
// which lets tests tell one report from a report on every frame.
int errorsSaying(const std::string& text) {
    int n = 0;
    for (const auto& e : Log::entries())
        if (e.level == Log::Level::Error && e.text == text) ++n;
    return n;
}

// The float speed whose GetRealVelocity() is exactly v.
float speedFor(float v) {
    // v / 7 * 7 need not round back to v, and the shift points are tested right on their limits,
    // where one rounding step could change the gear. The loop tries neighbouring floats, upward
    // while the product is too small and downward while it is too large, at most eight times. It
    // expects v to be 0 or more.
    float s = v / 7.0f;
    for (int i = 0; i < 8 && s * 7.0f != v; ++i)
        s = std::nextafter(s, s * 7.0f < v ? v : 0.0f);
    return s;
}

TEST_F(RigTest, AtRestWithoutInputItIdlesInFirstGear) {
    loadRig(RigScene{});
    runner.step(50);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(wheel(i).motorTorque(), 0.0f);
        EXPECT_EQ(wheel(i).brakeTorque(), 0.0f);
    }
    EXPECT_EQ(truck->gear(), 1);
    EXPECT_NEAR(truck->rpm(), 1250.0f, 1.0f);
    // The pitch is the rpm over 3000: 1250 / 3000 = 0.4167.
    EXPECT_NEAR(truck->CalculatePitch(), 0.4167f, 0.001f);
    EXPECT_FALSE(truck->isMovingForward);
}

TEST_F(RigTest, MotorTorqueFallsLinearlyToZeroAtMaximumSpeed) {
    RigScene rig;
    rig.ground = false;
    rig.gravity = false;
    loadRig(rig);
    struct Case {
        float speed, throttle, torque;
    } cases[] = {{0, 1, 1000}, {10, 1, 500}, {5, 0.5f, 375}, {20, 1, 0}, {35, 1, 0}, {10, -1, -500}};
    // Torque is MotorPower times throttle times the share of MaxSpeed still left: at 5 m/s and
    // throttle 0.5, 1000 * 0.5 * (1 - 5 / 20) = 375. At 35 m/s that share would be negative, so it
    // has to stop at 0 or the motor would push backward.
    for (const Case& c : cases) {
        truck->Move(c.throttle, 0, false);
        stepAt(c.speed);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(wheel(i).motorTorque(), c.torque, 0.5f) << "speed " << c.speed << " wheel " << i;
    }
}

TEST_F(RigTest, OnlySteeredWheelsTurnAndTheBrakeFlagMakesTheThrottleMinusOne) {
    loadRig(RigScene{});
    truck->Move(0.7f, 0.5f, false);
    runner.step();
    EXPECT_EQ(truck->throttle(), 0.7f);
    EXPECT_NEAR(wheel(0).steerAngle(), 15.0f, 1e-4f);
    EXPECT_NEAR(wheel(1).steerAngle(), 15.0f, 1e-4f);
    EXPECT_EQ(wheel(2).steerAngle(), 0.0f);
    EXPECT_EQ(wheel(3).steerAngle(), 0.0f);
    // -1.4 * 30 gives -42 degrees. Values past 1 do occur, as the mobile steering ramp ends
    // slightly beyond it.
    truck->Move(1, -1.4f, true);
    runner.step();
    EXPECT_EQ(truck->throttle(), -1.0f);
    EXPECT_NEAR(wheel(0).steerAngle(), -42.0f, 1e-4f) << "steering is not clamped";
}

TEST_F(RigTest, BrakesWhenTheThrottleOpposesTheSpinOrSpaceIsHeld) {
    loadRig(RigScene{});
    // Half a second on the ground lets the suspension settle before the speeds are set.
    runner.step(25);
    struct Case {
        const char* what;
        float speed, throttle;
        bool space, brakes;
    } cases[] = {
        {"coasting backward", -5, 0, false, false},
        {"reversing on purpose", -5, -1, false, false},
        {"full throttle while rolling backward", -5, 1, false, true},
        {"braking while rolling forward", 5, -1, false, true},
        {"throttle while rolling forward", 5, 1, false, false},
        {"Space whatever the controls send", 5, 1, true, true},
        {"Space at rest", 0, 0, true, true},
        {"at rest, throttle -1 (below 20 rpm)", 0, -1, false, false},
    };
    for (const Case& c : cases) {
        if (c.space) runner.holdKey(engine::KeyCode::Space);
        // Let the wheels take up the ground speed before the rule is read.
        for (int i = 0; i < 3; ++i) {
            // At 5 m/s a wheel of 0.5 m radius turns at about 95 rpm, well above the 20 rpm below
            // which an opposing throttle does not brake.
            truck->Move(0, 0, false);
            stepAt(c.speed);
        }
        truck->Move(c.throttle, 0, false);
        stepAt(c.speed);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(wheel(i).brakeTorque(), c.brakes ? 2000.0f : 0.0f) << c.what << ", wheel " << i;
            EXPECT_EQ(truck->Wheels[static_cast<std::size_t>(i)].brakeTorq, wheel(i).brakeTorque()) << c.what;
        }
        runner.releaseKey(engine::KeyCode::Space);
    }
}

TEST_F(RigTest, GearsShiftOneStepPerFrameWithHysteresis) {
    RigScene rig;
    rig.ground = false;
    rig.gravity = false;
    loadRig(rig);
    struct Case {
        float v;
        int gear;
    } rising[] = {{0, 1},  {30, 1}, {31, 2}, {50, 2}, {51, 3}, {65, 3}, {66, 4},
                  {63, 4}, {62, 3}, {48, 3}, {47, 2}, {28, 2}, {27, 1}};
    // Upshifts need v above 30, 50 or 65, downshifts v below 28, 48 or 63. The gap of 2 keeps the
    // gear from flickering near a limit: 63 still holds fourth, and 62 drops to third.
    for (const Case& c : rising) {
        stepAt(speedFor(c.v));
        EXPECT_EQ(truck->gear(), c.gear) << "v " << c.v;
    }
    // 29 lies inside the first gap. The last row left first gear, so it stays; coming from second
    // gear it would have stayed in second.
    stepAt(speedFor(29));
    EXPECT_EQ(truck->gear(), 1);
    stepAt(speedFor(100));
    EXPECT_EQ(truck->gear(), 2) << "a jump takes one frame per gear";
    stepAt(speedFor(100));
    EXPECT_EQ(truck->gear(), 3);
    stepAt(speedFor(100));
    EXPECT_EQ(truck->gear(), 4);
    EXPECT_NEAR(truck->rpm(), 130 * 35 + 2000, 0.5f);
}

TEST_F(RigTest, RpmEstimateFollowsTheGearTable) {
    RigScene rig;
    rig.ground = false;
    rig.gravity = false;
    loadRig(rig);
    struct Case {
        float v, rpm;
        int gear;
    } cases[] = {{10, 2050, 1}, {40, 2900, 2}, {60, 3150, 3}, {65.5f, 2065, 4}, {62, 3380, 3}, {29, 1910, 2}};
    // The rows fit one line per gear: 1250 + 80 * v in first, then 2000 plus 90, 115 or 130 for
    // each unit of v above 30, 50 or 65. In the last row 29 is below 30, so second gear gives 2000
    // - 90 = 1910. No row is more than one gear from the row before, as a frame shifts one step at
    // most.
    for (const Case& c : cases) {
        stepAt(speedFor(c.v));
        ASSERT_EQ(truck->gear(), c.gear) << "v " << c.v;
        EXPECT_NEAR(truck->rpm(), c.rpm, 0.05f) << "v " << c.v;
        EXPECT_NEAR(truck->CalculatePitch(), c.rpm / 3000, 1e-4f);
        // v is seven times the body's speed and GetVelocity() a third of that speed, hence the 21.
        EXPECT_NEAR(truck->GetVelocity(), c.v / 21, 1e-4f);
    }
}

TEST_F(RigTest, LocalVelocityAndMovingForwardFollowTheBody) {
    RigScene rig;
    rig.ground = false;
    rig.gravity = false;
    rig.truck["rotation"] = {0, 90, 0};
    loadRig(rig);
    // The yaw of 90 degrees points the truck along world +X. stepAt pushes along world Z, so the
    // velocity is set by hand here.
    body->setVelocity({4, 0, 0});
    runner.step();
    EXPECT_NEAR(truck->localVelocity.z, 4.0f, 1e-4f);
    EXPECT_NEAR(truck->localVelocity.x, 0.0f, 1e-4f);
    EXPECT_TRUE(truck->isMovingForward);
    body->setVelocity({-1, 3, 0});
    runner.step();
    EXPECT_FALSE(truck->isMovingForward);
    EXPECT_NEAR(truck->GetRealVelocity(), 7 * std::sqrt(10.0f), 1e-3f) << "speed includes vertical motion";
}

TEST_F(RigTest, CentreOfMassFollowsItsMarker) {
    loadRig(RigScene{});
    runner.step();
    Vector3 com = body->centerOfMass();
    EXPECT_NEAR(com.y, 0.4f, 1e-5f);
    EXPECT_NEAR(com.z, 0.2f, 1e-5f);
    // The marker is moved while the scene runs, so one reading at load would not be enough to
    // pass.
    find("Truck/COM")->transform().setLocalPosition({0.1f, 0.3f, -0.5f});
    runner.step();
    com = body->centerOfMass();
    EXPECT_NEAR(com.x, 0.1f, 1e-5f);
    EXPECT_NEAR(com.y, 0.3f, 1e-5f);
    EXPECT_NEAR(com.z, -0.5f, 1e-5f);
}

TEST_F(RigTest, WithoutAMarkerTheBodyKeepsItsOwnCentreOfMass) {
    RigScene rig;
    rig.controller().erase("CenterOfMass");
    loadRig(rig);
    // Read before the first frame, so that a later overwrite by the controller would show up as a
    // difference.
    const Vector3 own = body->centerOfMass();
    runner.step(5);
    EXPECT_LT((body->centerOfMass() - own).magnitude(), 1e-6f);
}

TEST_F(RigTest, ControlSwitchedOffZeroesThrottleAndSteering) {
    loadRig(RigScene{});
    truck->setCanControl(false);
    // Move comes after the switch both times, so the test covers new input, not values already
    // held.
    truck->Move(1, 1, false);
    runner.step();
    EXPECT_EQ(truck->throttle(), 0.0f);
    EXPECT_EQ(truck->steering(), 0.0f);
    EXPECT_EQ(wheel(0).motorTorque(), 0.0f);
    EXPECT_EQ(wheel(0).steerAngle(), 0.0f);
    truck->setCanControl(true);
    truck->Move(1, 1, false);
    runner.step();
    EXPECT_GT(wheel(0).motorTorque(), 0.0f);
}

TEST_F(RigTest, WheelsWithoutColliderAreReportedOnceEachAndSwitchTheModelOff) {
    RigScene rig;
    // Wheel 0 keeps its collider because wheel(0) is dereferenced below.
    for (int i = 1; i < 4; ++i)
        rig.controller()["Wheels"][i].erase("wheelCollider");
    loadRig(rig);
    truck->Move(1, 1, false);
    body->setVelocity({0, 0, 5});
    runner.step(10);
    EXPECT_EQ(errorsSaying("Some of wheels miss wheel collider"), 3);
    EXPECT_FALSE(truck->enabled());
    EXPECT_EQ(wheel(0).motorTorque(), 0.0f) << "a switched-off model applies no torque";
    EXPECT_EQ(truck->gear(), 1);
    // A running model at rest shows about 1250 rpm, so 0 means that no update took place, although
    // the body was given 5 m/s.
    EXPECT_EQ(truck->rpm(), 0.0f);
    EXPECT_FALSE(truck->isMovingForward);
}

TEST_F(RigTest, ATruckWithoutRigidBodyIsReportedAndSwitchedOff) {
    RigScene rig;
    // Component 0 is the RigidBody. Erasing it moves the controller to index 0, so
    // rig.controller() must not be used afterwards.
    rig.truck["components"].erase(0);
    loadRig(rig);
    runner.step(3);
    EXPECT_EQ(errorsSaying("Assign rigidbody to the car"), 1);
    EXPECT_FALSE(truck->enabled());
    EXPECT_EQ(truck->GetRealVelocity(), 0.0f);
    EXPECT_EQ(truck->GetVelocity(), 0.0f);
}

TEST_F(RigTest, AnEmptyWheelListDrivesNothingButStillFollowsTheBody) {
    RigScene rig;
    rig.ground = false;
    rig.gravity = false;
    rig.controller()["Wheels"] = engine::Json::array();
    loadRig(rig);
    truck->Move(1, 0, false);
    // 40 lies between the limits 30 and 50, so the first frame shifts to second gear and the next
    // one keeps it.
    stepAt(speedFor(40));
    stepAt(speedFor(40));
    EXPECT_TRUE(truck->enabled());
    EXPECT_EQ(errorsSaying("Some of wheels miss wheel collider"), 0);
    EXPECT_EQ(truck->gear(), 2);
    EXPECT_TRUE(truck->isMovingForward);
    // The FL collider is still in the scene, but no wheel entry names it, so full throttle does
    // not reach it. It is found by path because wheel(0) would index an empty list.
    EXPECT_EQ(find("Truck/FL")->getComponent<engine::WheelCollider>()->motorTorque(), 0.0f);
}

}  // namespace
}  // namespace vehicle_test
