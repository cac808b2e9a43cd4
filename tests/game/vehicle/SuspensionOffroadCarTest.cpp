/*
 * Checks that SuspensionOffroadCar moves the truck's visible parts to match its wheel colliders:
 * knuckles follow the steering, and drive joints follow the wheel rpm. It also covers the
 * authoring step OnValidate, which sizes wheels and raises the centre part. loadSuspension swaps
 * the driving model for the suspension component, so the tests themselves write steer angles and
 * torques to fl and fr. They then step 0.02 s frames and compare the parts, found by path, with
 * values worked out from the colliders.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/vehicle/SuspensionOffroadCar.hpp"
#include "tests/game/vehicle/RigScene.hpp"

namespace vehicle_test {
namespace {

using engine::Json;
using engine::Quaternion;
using engine::Vector3;
using game::SuspensionOffroadCar;

// The rig truck without its driving model, floating without gravity, with suspension visuals: FL has a
// knuckle and both drive joints, FR only a knuckle; the rear wheels have just their visible wheels.
class Suspension : public RigTest {
  protected:
    void loadSuspension(bool evpConnected = false) {
        RigScene rig;
        rig.ground = false;
        rig.gravity = false;
        // Component 1 is the driving model. Left in place, it would write its own torque and steer
        // angle to the colliders and override what the tests set.
        rig.truck["components"].erase(1);
        // These children have a name and no components, so a change in their rotation or scale
        // comes from the suspension code.
        for (const char* part : {"KnuckleFL", "ShaftFL", "JointFL", "KnuckleFR", "Centre", "WheelFL",
                                 "WheelFR", "WheelRL", "WheelRR"})
            rig.truck["children"].push_back({{"name", part}});
        rig.truck["components"].push_back(
            {{"type", "SuspensionOffroadCar"},
             {"Wheels",
              {{{"wheelCollider", "Truck/FL"},
                {"Wheel", "Truck/WheelFL"},
                {"Knuckle", "Truck/KnuckleFL"},
                {"SteeringJoint1", "Truck/ShaftFL"},
                {"SteeringJoint2", "Truck/JointFL"}},
               {{"wheelCollider", "Truck/FR"}, {"Wheel", "Truck/WheelFR"}, {"Knuckle", "Truck/KnuckleFR"}}}},
             {"ArkaWheels",
              {{{"wheelCollider", "Truck/RL"}, {"Wheel", "Truck/WheelRL"}},
               {{"wheelCollider", "Truck/RR"}, {"Wheel", "Truck/WheelRR"}}}},
             {"otherElements", {{"CenterMiddle", "Truck/Centre"}, {"CenterDefPos", {0, 0.5f, 1.4f}}}},
             {"WheelsRadius", 1.25},
             {"ArkaWheelsRadius", 1.25},
             {"WheelsWidth", 1.0},
             {"ArkaWheelsWidth", 1.0},
             {"SteeringSpeed", 100},
             {"EVPConnected", evpConnected}});
        // The flag and the sizes are part of the scene text, so they are in place before the first
        // frame runs.
        load(rig.text());
        suspension = find("Truck")->getComponent<SuspensionOffroadCar>();
        fl = find("Truck/FL")->getComponent<engine::WheelCollider>();
        fr = find("Truck/FR")->getComponent<engine::WheelCollider>();
        runner.step();
    }
    // Spins a floating wheel up (or back) and lets it run free at a steady rpm.
    void spin(engine::WheelCollider& w, float torque, int frames) {
        // Clearing the torque and stepping once more leaves the wheel running free, so the rpm
        // read afterwards stays steady over the frames a test measures.
        w.setMotorTorque(torque);
        runner.step(frames);
        w.setMotorTorque(0);
        runner.step();
    }
    Quaternion localRotation(const char* path) const { return find(path)->transform().localRotation(); }

    SuspensionOffroadCar* suspension = nullptr;
    engine::WheelCollider* fl = nullptr;
    engine::WheelCollider* fr = nullptr;
};

TEST_F(Suspension, KnucklesFollowTheSteeringAtTheSteeringSpeedWithoutOvershoot) {
    loadSuspension();
    fl->setSteerAngle(30);
    fr->setSteerAngle(-10);  // only the first front wheel gives the target
    // SteeringSpeed 100 gives 2 degrees per 0.02 s frame, so 30 is reached at step 15 and the last
    // five steps check that it holds.
    for (int step = 1; step <= 20; ++step) {
        runner.step();
        const float expected = std::min(2.0f * step, 30.0f);
        ASSERT_NEAR(suspension->SmoothedSteeringAngle, expected, 1e-4f) << "step " << step;
        EXPECT_NEAR(find("Truck/KnuckleFL")->transform().localEulerAngles().y, expected, 1e-3f);
        EXPECT_NEAR(find("Truck/KnuckleFR")->transform().localEulerAngles().y, expected, 1e-3f);
    }
    EXPECT_EQ(suspension->SmoothedSteeringAngle, 30.0f) << "stops exactly on the target";
}

TEST_F(Suspension, DriveJointsTurnWithTheRpmEachStepAndBackwardWhenRollingBack) {
    loadSuspension();
    // The second torque has to stop the forward spin left by the first before it can turn the
    // wheel back, so it is the larger one.
    for (float torque : {400.0f, -900.0f}) {
        spin(*fl, torque, 10);
        const float rpm = fl->rpm();
        ASSERT_GT(std::abs(rpm), 100.0f);
        const Quaternion shaft = localRotation("Truck/ShaftFL"), joint = localRotation("Truck/JointFL");
        runner.step(3);
        // Each frame turns the joints by rpm / 9.3 degrees: at 186 rpm that would be 20 degrees,
        // or 60 over the three frames.
        const float perStep = rpm / 9.3f;
        EXPECT_NEAR(suspension->Wheels[0].AngularVelocity, perStep, 1e-3f);
        // The turn is multiplied on the right, so it goes round the joint's own X axis and adds to
        // the rotation it already has.
        const Quaternion turned = shaft * Quaternion::euler(3 * perStep, 0, 0);
        EXPECT_LT(Quaternion::angle(localRotation("Truck/ShaftFL"), turned), 0.05f) << "torque " << torque;
        EXPECT_LT(
            Quaternion::angle(localRotation("Truck/JointFL"), joint * Quaternion::euler(3 * perStep, 0, 0)),
            0.05f);
    }
    Vector3 p;
    Quaternion q;
    fl->getWorldPose(p, q);
    EXPECT_LT(Vector3::distance(suspension->Wheels[0].WCPosition, p), 1e-4f) << "the wheel's pose is kept";
}

TEST_F(Suspension, AStillWheelLeavesItsJointsStill) {
    loadSuspension();
    const Quaternion shaft = localRotation("Truck/ShaftFL");
    runner.step(10);
    EXPECT_EQ(suspension->Wheels[0].AngularVelocity, 0.0f);
    EXPECT_LT(Quaternion::angle(localRotation("Truck/ShaftFL"), shaft), 1e-4f);
}

TEST_F(Suspension, EntriesWithoutPartsAreSkippedAndTheOthersStillMove) {
    loadSuspension();
    // FR has no drive joints, but its turn per frame must still be worked out.
    spin(*fr, 400, 10);
    fr->setSteerAngle(20);
    // The target comes from FL, the first front entry, so setting FR alone would leave both
    // knuckles straight. At 2 degrees a frame, 20 is reached after ten of the twelve frames.
    fl->setSteerAngle(20);
    runner.step(12);
    EXPECT_NE(suspension->Wheels[1].AngularVelocity, 0.0f);
    EXPECT_NEAR(find("Truck/KnuckleFR")->transform().localEulerAngles().y, 20.0f, 1e-3f);
}

TEST_F(Suspension, ConnectedToAnotherDrivetrainTheJointsKeepTheirLastTurn) {
    loadSuspension();
    spin(*fl, 400, 10);
    const float last = suspension->Wheels[0].AngularVelocity;
    ASSERT_NE(last, 0.0f);
    // From here the turn per frame is no longer taken from the rpm. The strong reverse spin
    // changes the collider, so an unchanged AngularVelocity shows that it is held.
    suspension->EVPConnected = true;
    spin(*fl, -2000, 10);
    const Quaternion shaft = localRotation("Truck/ShaftFL");
    runner.step(2);
    EXPECT_EQ(suspension->Wheels[0].AngularVelocity, last);
    // Holding the value does not stop the joints: they go on by the last turn each frame, so two
    // frames add 2 * last.
    EXPECT_LT(Quaternion::angle(localRotation("Truck/ShaftFL"), shaft * Quaternion::euler(2 * last, 0, 0)),
              0.05f);
}

TEST_F(Suspension, ConnectedFromTheStartTheJointsNeverTurn) {
    loadSuspension(true);
    const Quaternion shaft = localRotation("Truck/ShaftFL");
    // No turn was worked out before the connection, so the value held is 0 and the spin leaves the
    // shaft where it was.
    spin(*fl, 400, 10);
    EXPECT_EQ(suspension->Wheels[0].AngularVelocity, 0.0f);
    EXPECT_LT(Quaternion::angle(localRotation("Truck/ShaftFL"), shaft), 1e-4f);
}

TEST_F(Suspension, AuthoringStepSizesTheChangedWheelsAndRaisesTheCentre) {
    loadSuspension();
    suspension->OnValidate();
    EXPECT_EQ(find("Truck/WheelFL")->transform().localScale(), Vector3(1.25f, 1.25f, 1.0f));
    // The collider radius is 0.4 of the radius setting: 1.25 * 0.4 = 0.5 here, and 1.5 * 0.4 = 0.6
    // for the rear wheels below.
    EXPECT_NEAR(fl->radius, 0.5f, 1e-6f);

    // A scale set by hand acts as a marker. The front settings do not change before the next call,
    // so it must survive while both rear wheels are resized.
    find("Truck/WheelFL")->transform().setLocalScale({2, 2, 2});
    suspension->ArkaWheelsWidth = 2.0f;
    suspension->ArkaWheelsRadius = 1.5f;
    suspension->OnValidate();
    EXPECT_EQ(find("Truck/WheelFL")->transform().localScale(), Vector3(2, 2, 2)) << "front untouched";
    EXPECT_EQ(find("Truck/WheelRL")->transform().localScale(), Vector3(1.5f, 1.5f, 2.0f));
    EXPECT_EQ(find("Truck/WheelRR")->transform().localScale(), Vector3(1.5f, 1.5f, 2.0f));
    EXPECT_NEAR(find("Truck/RL")->getComponent<engine::WheelCollider>()->radius, 0.6f, 1e-6f);

    suspension->CenterHeight = 0.08f;
    suspension->OnValidate();
    const Vector3 centre = find("Truck/Centre")->transform().localPosition();
    // The height is added to the resting position: 0.5 + 0.08 = 0.58, with z kept at 1.4.
    EXPECT_NEAR(centre.y, 0.58f, 1e-6f);
    EXPECT_NEAR(centre.z, 1.4f, 1e-6f);
}

TEST_F(Suspension, TheGameNeverRunsTheAuthoringStep) {
    loadSuspension();
    runner.step(5);
    // The scale is the telling check: sizing would have made it 1.25, while the collider radius
    // would be 0.5 either way.
    EXPECT_EQ(find("Truck/WheelFL")->transform().localScale(), Vector3::one());
    EXPECT_EQ(fl->radius, 0.5f);
}

}  // namespace
}  // namespace vehicle_test
