/*
 * Tests the small parts of the garage screen one at a time, in scenes written as JSON inside the
 * tests: the property bars, the wobbling button, the display truck and the orbit camera. A test
 * loads its scene, runs at least a frame in most cases, then calls the component or feeds pointer
 * input and reads the result back from the scene. The orbit tests share a fixture that adds a
 * button to the view, so that presses on a widget and on the open view can be told apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/menu/CarPropertyDisplay.hpp"
#include "game/menu/MenuOrbitCamera.hpp"
#include "game/menu/PanelRotator.hpp"
#include "tests/support/GameTest.hpp"

namespace {

class GaragePieces : public testsupport::GameTest {};

// Builds a canvas with ten images for either bar, P0 to P9 and S0 to S9, plus the income text. A
// child ends with a comma because Coin closes that array, while the two path lists put the comma
// in front of entries after the first.
std::string bars() {
    std::string children, power, speed;
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i);
        children += R"({"name": "P)" + n + R"(", "rect": {}, "components": [{"type": "Image"}]},)";
        children += R"({"name": "S)" + n + R"(", "rect": {}, "components": [{"type": "Image"}]},)";
        power += std::string(i ? "," : "") + "\"Canvas/P" + n + "\"";
        speed += std::string(i ? "," : "") + "\"Canvas/S" + n + "\"";
    }
    return R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"},
      {"type": "CarPropertyDisplay", "coinIncome": "Canvas/Coin", "power": [)" +
           power + "], \"speed\": [" + speed + R"(]}], "children": [)" + children +
           R"({"name": "Coin", "rect": {}, "components": [{"type": "Text"}]}]}]})";
}

TEST_F(GaragePieces, BarsLightTheirFirstSegmentsAndTheIncomeReadsAsAMultiplier) {
    load(bars());
    runner.step();
    auto lit = [&](char bar) {
        int n = 0;
        for (int i = 0; i < 10; ++i) {
            const engine::Color c = find(std::string("Canvas/") + bar + std::to_string(i))
                                        ->getComponent<engine::UiImage>()
                                        ->color();
            const bool on = c == engine::Color(1, 1, 1, 1);
            EXPECT_TRUE(on || c == engine::Color(0.57f, 0.57f, 0.57f, 1.0f));
            if (on) {
                // n counts the lit segments so far, so it equals i as long as no dark one came
                // before. With 0, 1 and 3 lit, n is 2 at i = 3 and the check fails.
                EXPECT_EQ(n, i) << "lit segments come first";
            }
            n += on;
        }
        return n;
    };
    // Nothing has called Display yet, so these are the values the component starts with.
    EXPECT_EQ(lit('P'), 4);
    EXPECT_EQ(lit('S'), 4);
    auto& display = *find("Canvas")->getComponent<game::CarPropertyDisplay>();
    // Power, speed and income. The bars are held to 0..10, so -3 lights none and 14 lights ten;
    // the income is not held to that range, and 12 reads "12X".
    const int cases[][3] = {{7, 2, 3}, {0, 10, 1}, {-3, 14, 12}};
    const int expected[][2] = {{7, 2}, {0, 10}, {0, 10}};
    for (int k = 0; k < 3; ++k) {
        display.Display(cases[k][0], cases[k][1], cases[k][2]);
        EXPECT_EQ(lit('P'), expected[k][0]);
        EXPECT_EQ(lit('S'), expected[k][1]);
        EXPECT_EQ(find("Canvas/Coin")->getComponent<engine::Text>()->text(),
                  std::to_string(cases[k][2]) + "X");
    }
}

TEST_F(GaragePieces, AWobbleDecaysWithinAboutSixTenthsOfASecondAndKeepsItsLastAngle) {
    load(R"({"objects": [{"name": "Button", "components": [{"type": "PanelRotator"}]}]})");
    runner.step();
    auto& rotator = *find("Button")->getComponent<game::PanelRotator>();
    runner.stepSeconds(1.0f);
    const float resting = rotator.oldShakeZ;
    runner.stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(rotator.oldShakeZ, resting) << "at rest until shaken";
    rotator.Shake();
    EXPECT_FLOAT_EQ(rotator.shakeIntensity, 25.08f);
    float widest = 0.0f;
    int steps = 0;
    // A negative intensity marks the end of the wobble. The step limit keeps the test from hanging
    // if the intensity never falls.
    while (rotator.shakeIntensity >= 0.0f && steps < 1000) {
        runner.step();
        widest = std::max(widest, std::fabs(rotator.oldShakeZ));
        EXPECT_LE(std::fabs(rotator.oldShakeZ), 25.08f);
        ++steps;
    }
    // 25.08 falling by 40.18 a second lasts 0.624 s, which is 38 frames at 60 a second. The
    // tolerance is worth three frames.
    EXPECT_NEAR(steps / 60.0f, 25.08f / 40.18f, 0.05f);
    // Without this, a button that never moved would meet the limits checked in the loop.
    EXPECT_GT(widest, 1.0f);
    const float last = rotator.oldShakeZ;
    runner.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(rotator.oldShakeZ, last);
    // The transform reports angles from 0 up to 360, so a last angle of -3 reads as 357.
    EXPECT_NEAR(find("Button")->transform().localEulerAngles().z, last < 0 ? last + 360.0f : last, 1e-3f);

    rotator.Shake();
    runner.step();
    // The frame in between has lowered the intensity by about 0.67, so the equality shows that a
    // second shake sets the full value again and does not add to what is left.
    rotator.Shake();
    EXPECT_FLOAT_EQ(rotator.shakeIntensity, 25.08f) << "a shake restarts a running wobble";
}

TEST_F(GaragePieces, ADisplayTruckHasTheTemplatesMeshesAndNothingThatDrivesOrSounds) {
    load(
        R"({"objects": [{"name": "Model", "components": [{"type": "CarDisplayModel", "prefab": "cars/car2"}]}]})");
    runner.step();
    engine::SceneObject* model = find("Model");
    ASSERT_EQ(model->childCount(), 1);
    auto all = model->child(0)->getComponentsInChildren<engine::Component>(true);
    int meshes = 0;
    for (engine::Component* c : all) {
        // A transform belongs to the object itself, so it says nothing about what was copied from
        // the template.
        if (dynamic_cast<engine::Transform*>(c)) continue;
        const std::string type = c->typeName();
        if (type == "MeshRenderer") ++meshes;
        EXPECT_EQ(type, "MeshRenderer") << type << " on " << c->object().path();
    }
    // The loop above would also pass on an empty model; this makes sure that there was something
    // to check.
    EXPECT_GT(meshes, 20);
    runner.stepSeconds(2.0f);
    EXPECT_FLOAT_EQ(model->child(0)->transform().position().y, 0.0f) << "it does not fall or drive";

    load(
        R"({"objects": [{"name": "Model", "components": [{"type": "CarDisplayModel", "prefab": "cars/car9"}]}]})");
    // Checked without running a frame, so the unknown template must be reported during the load.
    EXPECT_TRUE(logged(engine::Log::Level::Error, "cars/car9"));
}

class OrbitCamera : public GaragePieces {
  protected:
    void SetUp() override {
        GaragePieces::SetUp();
        // The button covers the lower left 200 by 200 of the canvas. A press at (100, 100)
        // therefore hits it, while one at (700, 400) lands on the open view.
        load(R"({"objects": [
          {"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "MenuOrbitCamera",
            "target": [0, 1, 0], "yaw": 0, "pitch": 10, "distance": 8, "minPitch": 5, "maxPitch": 30,
            "minDistance": 6, "maxDistance": 10}]},
          {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
            {"name": "Button", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "sizeDelta": [200, 200]}, "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
        runner.step();
        cam = find("Main Camera")->getComponent<game::MenuOrbitCamera>();
    }
    void drag(engine::Vector2 from, engine::Vector2 to) { dragPointer(from, to, 10); }
    float distance() const {
        return (find("Main Camera")->transform().position() - engine::Vector3(0, 1, 0)).magnitude();
    }
    game::MenuOrbitCamera* cam = nullptr;
};

TEST_F(OrbitCamera, ADragOnTheViewTurnsTheCameraSmoothlyAboutItsPoint) {
    EXPECT_NEAR(distance(), 8.0f, 1e-3f);
    drag({700, 400}, {1000, 400});
    const float wanted = cam->wantedYaw();
    EXPECT_GT(wanted, 20.0f);
    // The drag moves the wanted yaw, and the current yaw follows over time. Both are read right
    // after the drag, before the glide has ended.
    EXPECT_LT(cam->currentYaw(), wanted) << "the camera glides behind the pointer";
    runner.stepSeconds(2.0f);
    EXPECT_NEAR(cam->currentYaw(), wanted, 0.05f);
    EXPECT_NEAR(distance(), 8.0f, 1e-3f);
    const engine::Vector3 look = find("Main Camera")->transform().forward();
    const engine::Vector3 toTarget =
        (engine::Vector3(0, 1, 0) - find("Main Camera")->transform().position()).normalized();
    // A dot product of 0.999 allows the view to miss the point by about 2.6 degrees.
    EXPECT_GT(engine::Vector3::dot(look, toTarget), 0.999f);
}

TEST_F(OrbitCamera, PitchAndDistanceStayInTheirLimits) {
    drag({700, 100}, {700, 700});
    // The second drag the same way pushes on from wherever the first one ended, so the wanted
    // pitch itself has to be held in 5..30, not just the angle shown.
    drag({700, 100}, {700, 700});
    EXPECT_GE(cam->wantedPitch(), 5.0f);
    EXPECT_LE(cam->wantedPitch(), 30.0f);
    drag({700, 700}, {700, 0});
    drag({700, 700}, {700, 0});
    EXPECT_GE(cam->wantedPitch(), 5.0f);
    // Far more scrolling than the way from 8 to 6 should need, so the distance must stop at its
    // lower limit.
    for (int i = 0; i < 30; ++i) {
        engine::Input::feedScroll({0, 5});
        runner.step();
    }
    runner.stepSeconds(2.0f);
    EXPECT_NEAR(distance(), 6.0f, 0.01f);
}

TEST_F(OrbitCamera, APressOnAWidgetOrASwitchedOffCameraDoesNotOrbit) {
    // The drag leaves the button on its way to (400, 100). Where the press began decides, so the
    // camera must not start to turn halfway.
    drag({100, 100}, {400, 100});
    EXPECT_FLOAT_EQ(cam->wantedYaw(), 0.0f);
    cam->setEnabled(false);
    drag({700, 400}, {1000, 400});
    EXPECT_FLOAT_EQ(cam->wantedYaw(), 0.0f);
    // The last drag shows that the drag made while the camera was off blocks nothing once it is on
    // again.
    cam->setEnabled(true);
    drag({700, 400}, {1000, 400});
    EXPECT_GT(cam->wantedYaw(), 20.0f);
}

}  // namespace
