#include "game/GameTypes.hpp"

#include "game/boot/BootTypes.hpp"
#include "game/core/CoreTypes.hpp"
#include "game/menu/MenuTypes.hpp"
#include "game/vehicle/VehicleTypes.hpp"

namespace game {
void registerGameTypes() {
    registerCoreTypes();
    registerBootTypes();
    registerVehicleTypes();
    registerMenuTypes();
}
}  // namespace game
