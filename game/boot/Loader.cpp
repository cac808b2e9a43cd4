/*
 * Runs the scene change as a routine; Globals::sceneToLoad is read only after the wait, so its
 * value at that moment decides the scene.
 */
#include "game/boot/Loader.hpp"

#include "engine/scene/SceneManager.hpp"
#include "game/boot/Globals.hpp"
#include "game/core/AudioManager.hpp"

namespace game {

void Loader::start() {
    startRoutine("WaitAndLoad", WaitAndLoad());
}

engine::Routine Loader::WaitAndLoad() {
    SingletonComponent<AudioManager>::Instance()->StopAllSFX();
    co_await engine::WaitForSeconds(0.2f);
    engine::SceneManager::loadScene(Globals::sceneToLoad);
}

}  // namespace game
