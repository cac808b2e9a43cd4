#pragma once

namespace game {
// Puts the component types of game/core (audio manager, tween runner, frame-rate displays) into the type
// table.
void registerCoreTypes();
}  // namespace game
