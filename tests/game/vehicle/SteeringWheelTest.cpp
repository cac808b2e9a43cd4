/*
 * Checks the on-screen steering wheel: how a drag round its centre becomes an angle, where that
 * angle stops, and how the wheel returns when let go. The fixture lays out one wheel on a canvas,
 * and turn() plays a press and a drag as pointer events, one per frame. Tests then read the angle
 * from the component and the rotation from the picture. Angles count clockwise from straight up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/vehicle/SteeringWheel.hpp"
#include "tests/support/GameTest.hpp"

namespace vehicle_test {
namespace {

using engine::Vector2;

// A 200 x 200 wheel picture on a 1280 x 720 screen, its centre at (320, 180).
class WheelWidget : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The UI system is one shared instance, so state from an earlier test is cleared before
        // the screen size is set and the scene is loaded.
        engine::UiSystem::instance().reset();
        engine::UiSystem::instance().setScreenSize(1280, 720);
        // Both anchors at 0.25 put the centre at a quarter of the screen: 1280 / 4 = 320 and 720 /
        // 4 = 180.
        load(R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
            {"name": "Wheel", "rect": {"anchorMin": [0.25, 0.25], "anchorMax": [0.25, 0.25],
                                       "sizeDelta": [200, 200]},
             "components": [{"type": "Image"}, {"type": "SteeringWheel", "UI_Element": "Canvas/Wheel"}]}]}]})");
        runner.setFrameTime(0.02f);
        runner.step();
        wheel = find("Canvas/Wheel")->getComponent<game::SteeringWheel>();
    }
    // A point at `degrees` clockwise from straight up, 80 px from the centre.
    static Vector2 at(float degrees) {
        float r = degrees * engine::Mathf::Deg2Rad;
        // Sine goes to x and cosine to y, so 0 degrees is up and 90 is to the right, at (400,
        // 180).
        return Vector2(320 + 80 * std::sin(r), 180 + 80 * std::cos(r));
    }
    // Presses at `from` degrees and drags round the centre to `to` in 10-degree frames, still held.
    void turn(float from, float to) {
        runner.pointerDown(at(from));
        runner.step();
        const float dir = to > from ? 1.0f : -1.0f;
        // The press sets the starting direction, so the first move is already 10 degrees on. The
        // end is reached exactly when the span is a multiple of 10.
        for (float a = from + 10 * dir; dir * (to - a) >= 0; a += 10 * dir) {
            runner.pointerMove(at(a));
            runner.step();
        }
    }
    float pictureAngle() const { return find("Canvas/Wheel")->transform().localEulerAngles().z; }

    game::SteeringWheel* wheel = nullptr;
};

TEST_F(WheelWidget, WiresThreeEventEntriesAndFindsItsCentreOnScreen) {
    // The scene lists no EventTrigger, so the wheel has to add it and fill it in itself.
    auto& triggers = find("Canvas/Wheel")->getComponent<engine::EventTrigger>()->triggers();
    ASSERT_EQ(triggers.size(), 3u);
    EXPECT_EQ(triggers[0].eventID, engine::EventTrigger::Type::PointerDown);
    EXPECT_EQ(triggers[1].eventID, engine::EventTrigger::Type::Drag);
    EXPECT_EQ(triggers[2].eventID, engine::EventTrigger::Type::PointerUp);
    EXPECT_NEAR(wheel->centre().x, 320.0f, 1e-3f);
    EXPECT_NEAR(wheel->centre().y, 180.0f, 1e-3f);
}

TEST_F(WheelWidget, DraggingRoundTheRightHalfFromStraightUpAddsNinety) {
    turn(0, 90);
    EXPECT_TRUE(wheel->held());
    EXPECT_NEAR(wheel->GetAngle(), 90.0f, 0.01f);
    // The value is the angle over the maximum of 200: 90 / 200 = 0.45.
    EXPECT_NEAR(wheel->GetClampedValue(), 0.45f, 1e-4f);
    EXPECT_NEAR(pictureAngle(), 270.0f, 0.01f) << "a right turn is clockwise on screen";
}

TEST_F(WheelWidget, TheMirroredDragFromTheCentreSubtractsNinety) {
    turn(0, -90);
    EXPECT_NEAR(wheel->GetAngle(), -90.0f, 0.01f);
}

TEST_F(WheelWidget, StopsAtTheMaximumAngle) {
    turn(0, 350);
    EXPECT_EQ(wheel->GetAngle(), 200.0f);
    EXPECT_EQ(wheel->GetClampedValue(), 1.0f);
}

TEST_F(WheelWidget, WithinTheDeadZoneTheWheelHoldsButTheReferenceFollows) {
    runner.pointerDown(at(0));
    runner.step();
    runner.pointerMove(Vector2(330, 185));  // inside 20 px, at about 63 degrees
    runner.step();
    // Straight up again but 15 px out, so still inside the zone. The reference moves from about 63
    // degrees back to 0, and the next point adds 30; a reference left at 63 would give about -33.
    runner.pointerMove(Vector2(320, 180 + 15));
    runner.step();
    EXPECT_EQ(wheel->GetAngle(), 0.0f);
    runner.pointerMove(at(30));
    runner.step();
    EXPECT_NEAR(wheel->GetAngle(), 30.0f, 0.01f) << "no jump on leaving the zone";
}

TEST_F(WheelWidget, ReleasedItSpringsBackAtItsSpeedAndStaysAtTheCentre) {
    turn(0, 100);
    runner.pointerUp(at(100));
    runner.step();
    EXPECT_FALSE(wheel->held());
    // The wheel returns 4 degrees per 0.02 s frame, so 100 becomes 96 here, 4 after 23 more
    // frames, and exactly 0 one frame later.
    EXPECT_NEAR(wheel->GetAngle(), 96.0f, 0.01f) << "the release frame already returns one step";
    runner.step(23);
    EXPECT_NEAR(wheel->GetAngle(), 4.0f, 0.01f);
    runner.step();
    EXPECT_EQ(wheel->GetAngle(), 0.0f);
    runner.step(10);
    EXPECT_EQ(wheel->GetAngle(), 0.0f);
    EXPECT_NEAR(std::fmod(pictureAngle(), 360.0f), 0.0f, 1e-3f);
}

TEST_F(WheelWidget, PausedTheReturnBarelyMoves) {
    turn(0, 90);
    runner.pointerUp(at(90));
    // Set before the next frame, so no part of the return runs at full speed. Fifty frames then
    // give back about 0.0002 degrees.
    engine::Time::setTimeScale(0.000001f);
    runner.step(50);
    EXPECT_GT(wheel->GetAngle(), 89.99f);
}

}  // namespace
}  // namespace vehicle_test
