/*
 * Registers the track scenes' component types with the shared type registry, each under a string
 * name. PickupSpinner is not added itself, since it serves as the base of a registered type.
 */
#include "game/level/TrackPieceTypes.hpp"

#include "engine/scene/TypeRegistry.hpp"
#include "game/level/CameraSwitch.hpp"
#include "game/level/CoinCollector.hpp"
#include "game/level/CoinSpawnPoint.hpp"
#include "game/level/FinishTrigger.hpp"
#include "game/level/FuelRotator.hpp"
#include "game/level/FuelSpawnPoint.hpp"
#include "game/level/Item.hpp"
#include "game/level/Lift.hpp"
#include "game/level/OffroadCameraController.hpp"
#include "game/level/OffroadDetailMapApplier.hpp"
#include "game/level/RoadPath.hpp"
#include "game/level/RotateObj.hpp"
#include "game/level/Rotator.hpp"
#include "game/level/ShakingPlatform.hpp"
#include "game/level/SmoothFollow.hpp"
#include "game/level/Spin.hpp"

namespace game {
// Each name is a separate string from the class name, so renaming a class in code does not change
// the name it is registered under. A new track piece needs both its include above and a line here,
// because add takes the type as a template argument.
void registerTrackPieceTypes() {
    auto& types = engine::TypeRegistry::instance();
    types.add<SmoothFollow>("SmoothFollow");
    types.add<Rotator>("Rotator");
    types.add<FuelRotator>("FuelRotator");
    types.add<CoinCollector>("CoinCollector");
    types.add<CoinSpawnPoint>("CoinSpawnPoint");
    types.add<FuelSpawnPoint>("FuelSpawnPoint");
    types.add<FinishTrigger>("FinishTrigger");
    types.add<Item>("Item");
    types.add<CameraSwitch>("CameraSwitch");
    types.add<RotateObj>("RotateObj");
    types.add<Spin>("Spin");
    types.add<Lift>("Lift");
    types.add<ShakingPlatform>("ShakingPlatform");
    types.add<OffroadCameraController>("OffroadCameraController");
    types.add<OffroadDetailMapApplier>("OffroadDetailMapApplier");
    types.add<RoadPath>("RoadPath");
}
}  // namespace game
