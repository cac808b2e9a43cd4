#pragma once

namespace game {
// Puts the component types of game/boot (start-up, loader, level loader) into the type table.
void registerBootTypes();
}  // namespace game
