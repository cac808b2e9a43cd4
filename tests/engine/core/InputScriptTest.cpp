/*
 * Feeds timed key holds, key presses and clicks to a stepped game loop and records the frame on
 * which each one shows up. A second group checks that malformed specs are turned down and leave
 * the script empty.
 */
#include <gtest/gtest.h>

#include "engine/headless/InputScript.hpp"
#include "engine/input/Input.hpp"
#include "tests/support/EngineTest.hpp"

using namespace engine;

namespace {

class Script : public testsupport::EngineTest {};

TEST_F(Script, HoldsPressesAndClicksLandOnTheirFrames) {
    load(R"({"objects": []})");
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.addHold("up@0.1-0.2", error)) << error;
    ASSERT_TRUE(script.addPress("escape@0.15", error)) << error;
    ASSERT_TRUE(script.addClick("10,20@0.3", error)) << error;
    std::vector<std::string> seen;
    // Frames are 0.02 s apart, and an event lands on the first frame at or after its time: 0.15 s
    // falls between frames 7 and 8, so escape shows on 8. The script is applied before the step so
    // that the same frame sees the input.
    for (int f = 0; f < 30; ++f) {
        double now = f * 0.02;
        script.apply(now, runner);
        runner.step();
        if (Input::getKeyDown(KeyCode::UpArrow)) seen.push_back("up down " + std::to_string(f));
        if (Input::getKeyUp(KeyCode::UpArrow)) seen.push_back("up up " + std::to_string(f));
        if (Input::getKeyDown(KeyCode::Escape)) seen.push_back("escape " + std::to_string(f));
        if (Input::getMouseButtonDown(0)) seen.push_back("click down " + std::to_string(f));
        if (Input::getMouseButtonUp(0)) seen.push_back("click up " + std::to_string(f));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"up down 5", "escape 8", "up up 10", "click down 15", "click up 16"}));
}

TEST(InputScriptParsing, RefusesWhatDoesNotParse) {
    InputScript script;
    std::string error;
    for (const char* bad : {"up", "up@", "up@1", "nokey@1-2", "up@2-1", "up@a-b"}) {
        EXPECT_FALSE(script.addHold(bad, error)) << bad;
        // The message has to quote the rejected spec.
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
    EXPECT_FALSE(script.addPress("escape", error));
    EXPECT_FALSE(script.addClick("10@1", error));
    EXPECT_FALSE(script.addClick("a,b@1", error));
    EXPECT_TRUE(script.empty());
}

}  // namespace
