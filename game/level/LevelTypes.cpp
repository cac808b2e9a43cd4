/*
 * Adds two component types to the shared registry, each under a string equal to its class name.
 */
#include "game/level/LevelTypes.hpp"

#include "engine/scene/TypeRegistry.hpp"
#include "game/level/GameHandler.hpp"
#include "game/level/TrackLevels.hpp"

namespace game {
void registerLevelTypes() {
    auto& types = engine::TypeRegistry::instance();
    types.add<GameHandler>("GameHandler");
    types.add<TrackLevels>("TrackLevels");
}
}  // namespace game
