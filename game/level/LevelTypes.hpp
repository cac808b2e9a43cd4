#pragma once

namespace game {
// Registers the level run's component types (the level controller and the track's level records).
void registerLevelTypes();
}  // namespace game
