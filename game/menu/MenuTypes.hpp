#pragma once

namespace game {
// Adds the main menu's, track list's and garage's component types to the type table.
void registerMenuTypes();
}  // namespace game
