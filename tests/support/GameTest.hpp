#pragma once

#include "engine/platform/EngineTypes.hpp"
#include "game/GameTypes.hpp"
#include "tests/support/EngineTest.hpp"
#include "tests/support/GameState.hpp"

namespace testsupport {

// An EngineTest whose scenes may use every engine and game component type, starting from the game's
// process-wide state of a fresh process. Header only: the support library links the engine core alone,
// and only the game's tests include this.
class GameTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGameState();
        engine::registerEngineTypes();
        game::registerGameTypes();
    }
};

}  // namespace testsupport
