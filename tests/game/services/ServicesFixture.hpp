#pragma once

#include <string>

#include "engine/scene/SceneManager.hpp"
#include "tests/game/boot/ScriptedGamesService.hpp"
#include "tests/support/GameTest.hpp"

namespace game::testing {

// The engine with every component type registered.
class ServicesTest : public testsupport::GameTest {
  protected:
    // A scene of root objects, each given as "name" and its components' JSON.
    static std::string objects(const std::string& list) { return R"({"objects": [)" + list + "]}"; }
    static std::string object(const std::string& name, const std::string& components) {
        return R"({"name": ")" + name + R"(", "components": [)" + components + "]}";
    }
};

// The game's real start-up scene from assets/, run until it hands over to the menu, with a fresh
// ScriptedGamesService as the games client.
class StartupRun : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ScriptedGamesService::install();
    }
    // Then steps `settleFrames` more frames in the menu.
    void runToMenu(int settleFrames = 1) {
        ASSERT_TRUE(runner.loadScene("startup"));
        for (int i = 0; i < 400 && engine::SceneManager::activeSceneName() != "menu"; ++i)
            runner.step();
        ASSERT_EQ(engine::SceneManager::activeSceneName(), "menu");
        runner.step(settleFrames);
    }
};

}  // namespace game::testing
