#pragma once

namespace game {
// Puts the component types of game/vehicle (truck model, controls, suspension visuals, test-ground
// helpers) into the type table.
void registerVehicleTypes();
}  // namespace game
