/*
 * Turns the escape key and two buttons into TamriSdk calls, each through callOrWarn, so that a
 * scene without the bridge logs a warning under the given caller name instead of using a null
 * pointer.
 */
#include "game/services/RateMoreGame.hpp"

#include "engine/input/Input.hpp"
#include "game/services/TamriSdk.hpp"

namespace game {

void RateMoreGame::reflect(engine::TypeBuilder<RateMoreGame>& t) {
    t.op("OnQuit", &RateMoreGame::OnQuit)
        .op("RateUs", &RateMoreGame::RateUs)
        .op("OpenMoreGame", &RateMoreGame::OpenMoreGame);
}

void RateMoreGame::update() {
    if (engine::Input::getKeyDown(engine::KeyCode::Escape)) OnQuit();
}

void RateMoreGame::OnQuit() {
    TamriSdk::callOrWarn("RateMoreGame.OnQuit", &TamriSdk::OnQuitGame);
}

void RateMoreGame::RateUs() {
    TamriSdk::callOrWarn("RateMoreGame.RateUs", &TamriSdk::RateApp);
}

void RateMoreGame::OpenMoreGame() {
    TamriSdk::callOrWarn("RateMoreGame.OpenMoreGame", &TamriSdk::OpenMoreGame);
}

}  // namespace game
