/*
 * Shows and hides the quit dialog and carries out its buttons. awake settles which object is the
 * single instance and start sets it again; rating and the store page are handed to TamriSdk, while
 * quitting goes straight to the engine.
 */
#include "game/services/QuitGameNormal.hpp"

#include "engine/core/Application.hpp"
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
    // The check keeps a duplicate, should its start still run, from replacing the first instance.
    if (!duplicate_) _instance = engine::Handle<QuitGameNormal>(this);
}

void QuitGameNormal::ShowUI() {
    if (quitgameObj) quitgameObj->setActive(true);
}

void QuitGameNormal::UnShowUI() {
    if (quitgameObj) quitgameObj->setActive(false);
}

void QuitGameNormal::RateApp() {
    // With no TamriSdk present this only logs a warning.
    TamriSdk::callOrWarn("QuitGameNormal.RateApp", &TamriSdk::RateApp);
}

void QuitGameNormal::MoreGame() {
    TamriSdk::callOrWarn("QuitGameNormal.MoreGame", &TamriSdk::OpenMoreGame);
}

void QuitGameNormal::QuitGame() {
    engine::Application::quit();
}

}  // namespace game
