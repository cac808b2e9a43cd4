/*
 * Tests four engine services: random numbers, opening web addresses, smoothed input axes and the
 * transform hierarchy. The input and transform tests load a small scene through the EngineTest
 * fixture, and the input test also drives its runner step by step, so axis values follow from the
 * 1/60 s step. The others call static functions directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "tests/support/EngineTest.hpp"

using namespace engine;

namespace {

// Whole-number ranges leave out the upper end, while float ranges may reach it.
TEST(Random, RangesAndSeed) {
    Random::initState(7);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawMin |= v == 0;
        sawMaxMinusOne |= v == 2;
        float f = Random::range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    // In 2000 draws from three values, missing one of them is practically impossible.
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty range gives back its lower end.
    EXPECT_EQ(Random::range(5, 5), 5);
    Random::initState(42);
    float a = Random::range(0.f, 100.f);
    Random::initState(42);
    EXPECT_EQ(Random::range(0.f, 100.f), a);
}

TEST(Application, OpensOnlyWebAddressesWithAnArgumentVector) {
    std::vector<std::vector<std::string>> calls;
    // This opener takes the place of the real one: it records the arguments and starts nothing.
    Application::setUrlOpener([&](const std::vector<std::string>& argv) {
        calls.push_back(argv);
        return true;
    });
    Log::setEcho(false);
    EXPECT_TRUE(Application::openURL("https://example.org/store?id=a.b.c"));
    ASSERT_EQ(calls.size(), 1u);
    // The address is an argument of its own, not part of a command line, so no shell gets to
    // interpret it.
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", "https://example.org/store?id=a.b.c"}));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x.org/a b", "ftp://x.org",
                            "https://x.org/$(reboot)\n", ""}) {
        EXPECT_FALSE(Application::openURL(bad)) << bad;
    }
    // Still one call: the refused addresses never reached the opener.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(Log::contains(Log::Level::Error, "only http and https"));
    EXPECT_FALSE(Application::isAndroid());
}

class InputAxes : public testsupport::EngineTest {};

TEST_F(InputAxes, SmoothingSnapAndKeyEdges) {
    load(R"({"objects": []})");
    runner.holdKey(KeyCode::RightArrow);
    runner.step();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::RightArrow));
    EXPECT_NEAR(Input::getAxis("Horizontal"), 3.f / 60, 1e-5) << "sensitivity 3 per second";
    runner.step();
    EXPECT_FALSE(Input::getKeyDown(KeyCode::RightArrow));
    EXPECT_TRUE(Input::getKey(KeyCode::RightArrow));
    // 0.5 s at 3 per second would add 1.5, so the axis stops at its limit of 1.
    runner.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.f);
    runner.releaseKey(KeyCode::RightArrow);
    runner.holdKey(KeyCode::A);  // reversal snaps through 0
    runner.step();
    // Without the snap the axis would only have come down from 1 to 0.95; it starts from 0 instead
    // and moves one step the other way.
    EXPECT_NEAR(Input::getAxis("Horizontal"), -3.f / 60, 1e-5);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), -1.f);
    runner.releaseKey(KeyCode::A);
    // The fall of 0.3 is more than the 0.05 left, so this also shows that the axis stops at 0 and
    // does not swing past it.
    runner.stepSeconds(0.1f);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.f) << "gravity 3 per second";
    // Unlike holdKey, this needs no release: the key is down for one step and comes up in the
    // next.
    runner.pressKey(KeyCode::P);
    runner.step();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::P));
    runner.step();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::P));
    EXPECT_FALSE(Input::getKey(KeyCode::P));
}

class Transforms : public testsupport::EngineTest {};

TEST_F(Transforms, HierarchyPointsDirectionsAndLookAt) {
    load(R"({"objects": [{"name": "P", "position": [0, 0, 10], "rotation": [0, 90, 0], "scale": [2, 2, 2],
                          "children": [{"name": "C", "position": [0, 0, 1]}]}]})");
    Transform& p = SceneObject::find("P")->transform();
    Transform& c = SceneObject::find("C")->transform();
    // The child's (0, 0, 1) is doubled by the scale to (0, 0, 2), turned by 90 degrees about Y to
    // (2, 0, 0), and moved by the parent's position to (2, 0, 10).
    Vector3 w = c.position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.z, 10, 1e-5);
    Vector3 back = p.inverseTransformPoint(w);
    EXPECT_NEAR(back.z, 1, 1e-5);
    Vector3 dir = p.transformDirection(Vector3::forward());
    EXPECT_NEAR(dir.x, 1, 1e-5) << "directions ignore scale";
    Vector3 vec = p.transformVector(Vector3::forward());
    EXPECT_NEAR(vec.x, 2, 1e-5) << "vectors do not";

    // About its own forward axis (world +X): its up turns to its own left, which is world +Z.
    p.rotate(Vector3(0, 0, 90));
    EXPECT_NEAR(p.up().z, 1, 1e-4);
    // P stands at z = 10, so looking at the origin means facing along -Z.
    p.lookAt(Vector3(0, 0, 0));
    EXPECT_NEAR(p.forward().z, -1, 1e-5);

    // The angles are read back from the stored rotation, so a small rounding error is allowed.
    c.setLocalEulerAngles(Vector3(10, 20, 30));
    Vector3 e = c.localEulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

}  // namespace
