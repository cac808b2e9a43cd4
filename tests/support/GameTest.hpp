#pragma once

#include "engine/platform/EngineTypes.hpp"
#include "game/GameTypes.hpp"
#include "tests/support/EngineTest.hpp"

namespace testsupport {

// An EngineTest whose scenes may use every engine and game component type. Header only: the support
// library links the engine core alone, and only the game's tests include this.
class GameTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::registerEngineTypes();
        game::registerGameTypes();
    }
};

}  // namespace testsupport
