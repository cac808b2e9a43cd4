#include "game/services/RateMoreGame.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "game/services/TamriSdk.hpp"

namespace game {

namespace {
void callBridge(const char* operation, void (TamriSdk::*call)()) {
    if (TamriSdk* sdk = TamriSdk::Instance())
        (sdk->*call)();
    else
        engine::Log::warning(std::string("RateMoreGame.") + operation + ": there is no TamriSdk");
}
}  // namespace

void RateMoreGame::reflect(engine::TypeBuilder<RateMoreGame>& t) {
    t.op("OnQuit", &RateMoreGame::OnQuit)
        .op("RateUs", &RateMoreGame::RateUs)
        .op("OpenMoreGame", &RateMoreGame::OpenMoreGame);
}

void RateMoreGame::update() {
    if (engine::Input::getKeyDown(engine::KeyCode::Escape)) OnQuit();
}

void RateMoreGame::OnQuit() {
    callBridge("OnQuit", &TamriSdk::OnQuitGame);
}

void RateMoreGame::RateUs() {
    callBridge("RateUs", &TamriSdk::RateApp);
}

void RateMoreGame::OpenMoreGame() {
    callBridge("OpenMoreGame", &TamriSdk::OpenMoreGame);
}

}  // namespace game
