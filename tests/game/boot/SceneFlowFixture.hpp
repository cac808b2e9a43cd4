#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/platform/EngineTypes.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/GameTypes.hpp"
#include "tests/game/boot/ScriptedGamesService.hpp"
#include "tests/support/EngineTest.hpp"
#include "tests/support/GameState.hpp"

namespace game::testing {

// An assets folder of the test's own: scenes written by the test, the real sound recipes beside them,
// and a scripted games service.
class SceneFlowTest : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::resetGameState();
        assets = dataDir / "assets";
        std::filesystem::create_directories(assets / "scenes");
        std::filesystem::create_directory_symlink(std::filesystem::path(OFFROAD_ASSET_DIR) / "sounds",
                                                  assets / "sounds");
        // The sound library keeps, for the whole process, the folder it was first made with: made here
        // from the real assets (which this folder's sounds link to), it outlives this test's folder.
        engine::Audio::library();
        setenv("OFFROAD_ASSETS", assets.c_str(), 1);
        engine::registerEngineTypes();
        game::registerGameTypes();
        games = &ScriptedGamesService::install();
    }
    void TearDown() override {
        unsetenv("OFFROAD_ASSETS");
        EngineTest::TearDown();
    }
    void writeScene(const std::string& name, const std::string& json) {
        std::ofstream(assets / "scenes" / (name + ".json")) << json;
    }
    static std::string scene() { return engine::SceneManager::activeSceneName(); }

    std::filesystem::path assets;
    ScriptedGamesService* games = nullptr;
};

}  // namespace game::testing
