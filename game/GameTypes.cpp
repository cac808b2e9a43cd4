/*
 * Hands type registration on to eight functions, such as registerCoreTypes and registerBootTypes,
 * so a component added inside one of those needs no change here.
 */
#include "game/GameTypes.hpp"

#include "game/boot/BootTypes.hpp"
#include "game/core/CoreTypes.hpp"
#include "game/level/LevelTypes.hpp"
#include "game/level/TrackPieceTypes.hpp"
#include "game/menu/MenuTypes.hpp"
#include "game/menu/panels/PanelTypes.hpp"
#include "game/services/ServiceTypes.hpp"
#include "game/vehicle/VehicleTypes.hpp"

namespace game {
void registerGameTypes() {
    registerCoreTypes();
    registerBootTypes();
    registerVehicleTypes();
    registerLevelTypes();
    registerTrackPieceTypes();
    registerServiceTypes();
    registerPanelTypes();
    registerMenuTypes();
}
}  // namespace game
