/*
 * Places one truck in the scene when the component awakes: it checks the start point, loads the
 * template named by carIndex, then instantiates it at that point's position and rotation. If
 * either check fails, it logs an error with this object's path and places nothing.
 */
#include "game/vehicle/TruckSpawner.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/Instantiate.hpp"
#include "engine/scene/SceneObject.hpp"

namespace game {

void TruckSpawner::reflect(engine::TypeBuilder<TruckSpawner>& t) {
    t.field("carIndex", &TruckSpawner::carIndex)
        .field("spawnPoints", &TruckSpawner::spawnPoints)
        .field("spawnIndex", &TruckSpawner::spawnIndex);
}

void TruckSpawner::awake() {
    const std::string where = "TruckSpawner on '" + object().path() + "': ";
    // The range is tested before the element, because a negative index cast to size_t becomes a
    // huge subscript. With two points, -1 and 2 stop here, and so does an empty handle.
    if (spawnIndex < 0 || spawnIndex >= static_cast<int>(spawnPoints.size()) ||
        !spawnPoints[static_cast<std::size_t>(spawnIndex)]) {
        engine::Log::error(where + "no start point " + std::to_string(spawnIndex) + " among the " +
                           std::to_string(spawnPoints.size()) + " given");
        return;
    }
    const std::string path = "cars/car" + std::to_string(carIndex);
    auto prefab = engine::loadPrefab(path);
    if (!prefab) {
        engine::Log::error(where + "no truck template \"" + path + "\"");
        return;
    }
    const engine::Transform& at = *spawnPoints[static_cast<std::size_t>(spawnIndex)];
    engine::instantiate(*prefab, at.position(), at.rotation());
}

}  // namespace game
