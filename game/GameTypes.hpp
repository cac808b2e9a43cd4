#pragma once

namespace game {
// Puts every component type of the game into the type table: the one explicit table of this library,
// one call per folder.
void registerGameTypes();
}  // namespace game
