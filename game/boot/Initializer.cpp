#include "game/boot/Initializer.hpp"

#include "engine/core/Application.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/boot/Globals.hpp"
#include "game/save/SaveManager.hpp"
#include "game/services/QVAdmobManager.hpp"
#include "game/services/QVVideoManager.hpp"
#include "sdk/GamesService.hpp"

namespace game {

void Initializer::awake() {
    engine::Application::setTargetFrameRate(60);
}

void Initializer::start() {
    SaveManager::LoadSettings();
    SaveManager::LoadCoins();
    SaveManager::LoadCars();
    SaveManager::LoadLevelStars();
    Globals::availableCars[0] = true;
    // The video manager subscribes to the ad manager's events, so the ad manager comes first.
    QVAdmobManager::Init(this);
    QVVideoManager::Init();
    if (SaveManager::LoadWillAuthGoogle()) sdk::GamesService::instance().signIn();
    startRoutine("waitAndLoadMenu", waitAndLoadMenu());
    // The menu is read and built while this screen shows, so it opens without a pause.
    engine::SceneManager::preloadScene("menu");
}

engine::Routine Initializer::waitAndLoadMenu() {
    co_await engine::WaitForSeconds(2.0f);
    engine::SceneManager::loadScene("menu");
}

}  // namespace game
