/*
 * Checks how InputSystem turns button calls or keyboard axes into steering, throttle and braking
 * for the rig truck. All tests but the scene-binding one start with loadWith, which builds the
 * scene in one control mode and runs the first frame, in which the truck is looked up. A test then
 * calls the button operations or holds keys, steps frames, and compares what the controls hold
 * with what the truck received. The expected ramps rest on the 0.02 s frame that RigTest sets.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/scene/Instantiate.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "game/vehicle/InputSystem.hpp"
#include "tests/game/vehicle/RigScene.hpp"

namespace vehicle_test {
namespace {

using engine::KeyCode;
using game::InputSystem;

// The rig truck on its ground with the controls on an object "Controls".
class Controls : public RigTest {
  protected:
    // The truck is object 0 in the rig's text, so erasing index 0 drops it and leaves the ground.
    // With withTruck false the fixture's truck stays null and must not be used.
    void loadWith(const std::string& mode, bool withTruck = true) {
        RigScene rig;
        engine::Json doc = engine::Json::parse(rig.text());
        if (!withTruck) doc["objects"].erase(0);
        doc["objects"].push_back(
            {{"name", "Controls"}, {"components", {{{"type", "InputSystem"}, {"controllType", mode}}}}});
        load(doc.dump());
        input = find("Controls")->getComponent<InputSystem>();
        if (withTruck) truck = find("Truck")->getComponent<game::OffroadCarController>();
        runner.step();
    }
    InputSystem* input = nullptr;
};

TEST_F(Controls, FindTheTruckAtTheEndOfTheFirstFrame) {
    loadWith("Keyboard");
    EXPECT_EQ(input->truck(), truck);
}

TEST_F(Controls, MobileSteeringRampsAtSixPerSecondAndReturnsExactlyToTheCentre) {
    loadWith("Mobile");
    // At 6 per second a 0.02 s frame adds 0.12. Eight frames give -0.96, still short of -1, so a
    // ninth goes on to -1.08, and the value is held there rather than clamped.
    input->Steer(false);
    std::vector<float> seen;
    for (int i = 0; i < 12; ++i) {
        runner.step();
        seen.push_back(input->steer());
    }
    EXPECT_NEAR(seen[0], -0.12f, 1e-5f);
    EXPECT_NEAR(seen[7], -0.96f, 1e-5f);
    EXPECT_NEAR(seen[8], -1.08f, 1e-5f) << "the last step may pass -1";
    EXPECT_EQ(seen[11], seen[8]) << "and then it stays";
    EXPECT_EQ(truck->steering(), input->steer());

    input->SteerRelease();
    EXPECT_FALSE(input->left());
    // Nine frames of 0.12 make up the 1.08. The end is compared with exact zero, so rounding left
    // over from the steps has to be cut off at the centre.
    for (int i = 0; i < 9; ++i) {
        runner.step();
        EXPECT_LE(input->steer(), 0.0f) << "never passes the centre";
    }
    EXPECT_EQ(input->steer(), 0.0f);
}

TEST_F(Controls, MobileBothDirectionsHeldReturnsToTheCentreAndEitherReleaseClearsBoth) {
    loadWith("Mobile");
    input->Steer(false);
    runner.step(5);
    input->Steer(true);
    EXPECT_TRUE(input->left());
    EXPECT_TRUE(input->right());
    // Five frames to the left give about -0.6. With right held as well, the next frame goes back
    // to about -0.48.
    const float before = input->steer();
    runner.step();
    EXPECT_NEAR(input->steer(), before + 0.12f, 1e-5f);
    // SteerRelease takes no side, so one call has to drop both flags.
    input->SteerRelease();
    EXPECT_FALSE(input->left());
    EXPECT_FALSE(input->right());
}

TEST_F(Controls, MobileSteeringFromNinetyFivePercentGoesTo107AndStays) {
    loadWith("Mobile");
    input->Steer(true);
    // 0.95 / 6 / 4 is about 0.0396 s, so four frames add 0.2375 each and land on 0.95, which steps
    // of 0.12 would miss.
    runner.setFrameTime(0.95f / 6.0f / 4.0f);
    runner.step(4);
    ASSERT_NEAR(input->steer(), 0.95f, 1e-5f);
    runner.setFrameTime(0.02f);
    runner.step();
    EXPECT_NEAR(input->steer(), 1.07f, 1e-5f);
    runner.step(3);
    EXPECT_NEAR(input->steer(), 1.07f, 1e-5f);
}

TEST_F(Controls, MobileButtonsSetThrottleAndBrake) {
    loadWith("Mobile");
    input->Throttle();
    runner.step();
    EXPECT_EQ(truck->throttle(), 1.0f);
    // ThrottleRelease has not been called yet, so the brake has to win over a throttle that is
    // still on.
    input->Brake(true);
    runner.step();
    EXPECT_EQ(truck->throttle(), -1.0f) << "the brake flag overrides the throttle";
    input->Brake(false);
    input->ThrottleRelease();
    runner.step();
    EXPECT_EQ(truck->throttle(), 0.0f);
}

TEST_F(Controls, PausedTheMobileSteeringBarelyMoves) {
    loadWith("Mobile");
    // Each frame now adds 0.12 * 0.000001, so 30 frames come to about 0.0000036: above zero, which
    // shows that the ramp runs on scaled time.
    engine::Time::setTimeScale(0.000001f);
    input->Steer(true);
    runner.step(30);
    EXPECT_LT(input->steer(), 0.001f);
    EXPECT_GT(input->steer(), 0.0f);
}

TEST_F(Controls, KeyboardReadsTheAxesAndSpace) {
    loadWith("Keyboard");
    runner.holdKey(KeyCode::UpArrow);
    runner.holdKey(KeyCode::RightArrow);
    runner.step(3);
    EXPECT_EQ(input->motor(), 1.0f);
    EXPECT_FALSE(input->brake());
    EXPECT_NEAR(input->steer(), engine::Input::getAxis("Horizontal"), 1e-6f);
    EXPECT_GT(input->steer(), 0.0f);
    EXPECT_EQ(truck->steering(), input->steer());
    runner.holdKey(KeyCode::Space);
    runner.step();
    EXPECT_TRUE(input->brake());
    EXPECT_EQ(truck->throttle(), -1.0f);
}

TEST_F(Controls, KeyboardVerticalBelowZeroBrakesWithoutThrottle) {
    loadWith("Keyboard");
    runner.holdKey(KeyCode::DownArrow);
    // Six frames leave the axis part way to -1. The brake is a flag taken from the sign, so the
    // truck gets the full -1 all the same, and motor stays 0 instead of going negative.
    runner.step(6);
    const float vertical = engine::Input::getAxis("Vertical");
    ASSERT_LT(vertical, 0.0f);
    ASSERT_GT(vertical, -1.0f) << "still on the axis' ramp";
    EXPECT_EQ(input->motor(), 0.0f);
    EXPECT_TRUE(input->brake());
    EXPECT_EQ(truck->throttle(), -1.0f);
}

TEST_F(Controls, KeyboardModeIgnoresTheReleaseButtons) {
    loadWith("Keyboard");
    input->Throttle();
    input->Steer(false);
    // The press operations took effect in this mode, but the releases must not. The checks come
    // before the next frame, which rewrites the values from axes that are 0 with no key held.
    input->ThrottleRelease();
    input->SteerRelease();
    EXPECT_EQ(input->motor(), 1.0f);
    EXPECT_TRUE(input->left());
    runner.step();
    EXPECT_EQ(input->motor(), 0.0f) << "the next frame overwrites it from the axes";
    EXPECT_EQ(input->steer(), 0.0f);
}

TEST_F(Controls, ButtonsBoundInTheSceneReachTheOperations) {
    RigScene rig;
    engine::Json doc = engine::Json::parse(rig.text());
    doc["objects"].push_back(
        {{"name", "Controls"},
         {"components",
          {{{"type", "InputSystem"}, {"controllType", "Mobile"}},
           {{"type", "EventTrigger"},
            {"triggers",
             {{{"eventID", "PointerDown"},
               {"callback",
                {{{"target", "Controls"}, {"component", "InputSystem"}, {"call", "Steer"}, {"arg", true}},
                 {{"target", "Controls"}, {"component", "InputSystem"}, {"call", "Throttle"}}}}}}}}}}});
    load(doc.dump());
    auto* controls = find("Controls");
    input = controls->getComponent<InputSystem>();
    engine::PointerEventData data;
    // The event is raised directly and no frame is stepped, so the values checked come straight
    // from the two bound calls. The scene's arg true reaches Steer as the right side.
    controls->getComponent<engine::EventTrigger>()->onPointerDown(data);
    EXPECT_TRUE(input->right());
    EXPECT_EQ(input->motor(), 1.0f);
}

TEST_F(Controls, WithoutATruckTheControlsStayIdleAndSayNothing) {
    loadWith("Keyboard", false);
    runner.holdKey(KeyCode::UpArrow);
    runner.step(5);
    EXPECT_EQ(input->truck(), nullptr);
    EXPECT_EQ(input->motor(), 0.0f);
    EXPECT_TRUE(engine::Log::entries().empty());
}

TEST_F(Controls, ATruckArrivingLaterIsNotLookedFor) {
    loadWith("Keyboard", false);
    // The first frame has already run, so this truck comes after the lookup.
    auto prefab = engine::loadPrefab("cars/car0");
    ASSERT_TRUE(prefab);
    ASSERT_NE(engine::instantiate(*prefab, engine::Vector3(0, 0, 0), engine::Quaternion::identity()),
              nullptr);
    runner.holdKey(KeyCode::UpArrow);
    runner.step(5);
    EXPECT_EQ(input->truck(), nullptr);
    EXPECT_EQ(input->motor(), 0.0f);
}

TEST_F(Controls, TheTruckDestroyedLaterLeavesThemIdle) {
    loadWith("Keyboard");
    engine::SceneObject::destroy(find("Truck"));
    // This frame passes before any key goes down. The checks ask input->truck(), because
    // destroying the object does not clear the fixture's own truck pointer.
    runner.step();
    runner.holdKey(KeyCode::UpArrow);
    runner.step(3);
    EXPECT_EQ(input->truck(), nullptr);
    EXPECT_EQ(input->motor(), 0.0f);
    EXPECT_TRUE(engine::Log::entries().empty());
}

}  // namespace
}  // namespace vehicle_test
