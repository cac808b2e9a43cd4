#include "game/services/QuitGameNormal.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "game/services/FirstOfRun.hpp"
#include "game/services/TamriSdk.hpp"

namespace game {

void QuitGameNormal::reflect(engine::TypeBuilder<QuitGameNormal>& t) {
    t.field("quitgameObj", &QuitGameNormal::quitgameObj)
        .op("ShowUI", &QuitGameNormal::ShowUI)
        .op("UnShowUI", &QuitGameNormal::UnShowUI)
        .op("RateApp", &QuitGameNormal::RateApp)
        .op("MoreGame", &QuitGameNormal::MoreGame)
        .op("QuitGame", &QuitGameNormal::QuitGame);
}

void QuitGameNormal::awake() {
    duplicate_ = !keepFirstOfRun(_instance, *this);
    if (duplicate_) return;
    engine::SceneObject::keepAcrossLoads(&object());
}

void QuitGameNormal::start() {
    if (!duplicate_) _instance = engine::Handle<QuitGameNormal>(this);
}

void QuitGameNormal::ShowUI() {
    if (quitgameObj) quitgameObj->setActive(true);
}

void QuitGameNormal::UnShowUI() {
    if (quitgameObj) quitgameObj->setActive(false);
}

void QuitGameNormal::RateApp() {
    if (TamriSdk* sdk = TamriSdk::Instance())
        sdk->RateApp();
    else
        engine::Log::warning("QuitGameNormal.RateApp: there is no TamriSdk");
}

void QuitGameNormal::MoreGame() {
    if (TamriSdk* sdk = TamriSdk::Instance())
        sdk->OpenMoreGame();
    else
        engine::Log::warning("QuitGameNormal.MoreGame: there is no TamriSdk");
}

void QuitGameNormal::QuitGame() {
    engine::Application::quit();
}

}  // namespace game
