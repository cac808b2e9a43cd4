/*
 * Enters the vehicle components in the shared type table, each under its class name written out as
 * text.
 */
#include "game/vehicle/VehicleTypes.hpp"

#include "engine/scene/TypeRegistry.hpp"
#include "game/vehicle/FollowCamera.hpp"
#include "game/vehicle/GroundShadow.hpp"
#include "game/vehicle/InputSystem.hpp"
#include "game/vehicle/OffroadCarController.hpp"
#include "game/vehicle/SteeringWheel.hpp"
#include "game/vehicle/SuspensionOffroadCar.hpp"
#include "game/vehicle/TruckAudio.hpp"
#include "game/vehicle/TruckSpawner.hpp"
#include "game/vehicle/VehicleHorn.hpp"
#include "game/vehicle/WheelVisual.hpp"

namespace game {
void registerVehicleTypes() {
    auto& types = engine::TypeRegistry::instance();
    // The name is a separate string, so renaming a class does not change its entry. Only the types
    // listed here are added by this call; a new component needs its own line and its header above.
    types.add<OffroadCarController>("OffroadCarController");
    types.add<InputSystem>("InputSystem");
    types.add<SuspensionOffroadCar>("SuspensionOffroadCar");
    types.add<SteeringWheel>("SteeringWheel");
    types.add<WheelVisual>("WheelVisual");
    types.add<FollowCamera>("FollowCamera");
    types.add<TruckSpawner>("TruckSpawner");
    types.add<TruckAudio>("TruckAudio");
    types.add<VehicleHorn>("VehicleHorn");
    types.add<GroundShadow>("GroundShadow");
}
}  // namespace game
