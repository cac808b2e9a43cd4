/*
 * At start, turns the stored LevelID into one entry of Levels, switches that object on and
 * detaches it from its parent.
 */
#include "game/boot/LevelLoader.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/scene/SceneManager.hpp"

namespace game {

void LevelLoader::start() {
    const std::string& scene = engine::SceneManager::activeSceneName();
    if (scene.find("Garage") != std::string::npos) return;
    if (scene.find("Menu") != std::string::npos) return;

    // With three levels, 0 to 2 are accepted, while -1 or 3 logs a warning and becomes 0.
    int index = engine::Preferences::getInt("LevelID", 0);
    const int count = static_cast<int>(Levels.size());
    if (index < 0 || index >= count) {
        // The stored choice is not one of this scene's levels: play the first one rather than none.
        engine::Log::warning("LevelLoader on '" + object().path() + "': LevelID " + std::to_string(index) +
                             " is outside the " + std::to_string(count) + " level objects; using level 0");
        index = 0;
    }
    // An empty list also gets the warning, since no index is below a count of 0, and must stop
    // here before Levels[0] is read.
    if (count == 0) return;
    const engine::Handle<engine::SceneObject>& level = Levels[static_cast<std::size_t>(index)];
    if (!level) {
        engine::Log::warning("LevelLoader on '" + object().path() + "': level object " +
                             std::to_string(index) + " is not set");
        return;
    }
    level->setActive(true);
    level->setParent(nullptr, true);
}

void LevelLoader::reflect(engine::TypeBuilder<LevelLoader>& t) {
    t.field("Levels", &LevelLoader::Levels);
}

}  // namespace game
