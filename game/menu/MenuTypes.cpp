/*
 * Enters the menu and garage component classes in the engine's single type registry, pairing each
 * class with a text name. The registry is reached through instance(), so the function keeps no
 * state of its own and returns nothing.
 */
#include "game/menu/MenuTypes.hpp"

#include "engine/scene/TypeRegistry.hpp"
#include "game/menu/CarDisplayModel.hpp"
#include "game/menu/CarProperty.hpp"
#include "game/menu/CarPropertyDisplay.hpp"
#include "game/menu/CloudManager.hpp"
#include "game/menu/GarageEnableDisable.hpp"
#include "game/menu/GarageManager.hpp"
#include "game/menu/LevelManager.hpp"
#include "game/menu/MenuCanvasFit.hpp"
#include "game/menu/MenuManager.hpp"
#include "game/menu/MenuOrbitCamera.hpp"
#include "game/menu/PanelRotator.hpp"
#include "game/menu/ToggleEventTrigger.hpp"

namespace game {
void registerMenuTypes() {
    auto& types = engine::TypeRegistry::instance();
    // The name is a separate string, so renaming a class in C++ leaves its registered name as it
    // was until the string is changed too.
    types.add<MenuManager>("MenuManager");
    types.add<PanelRotator>("PanelRotator");
    types.add<CloudManager>("CloudManager");
    types.add<ToggleEventTrigger>("ToggleEventTrigger");
    types.add<LevelManager>("LevelManager");
    types.add<CarProperty>("CarProperty");
    types.add<CarPropertyDisplay>("CarPropertyDisplay");
    types.add<GarageManager>("GarageManager");
    types.add<GarageEnableDisable>("GarageEnableDisable");
    types.add<MenuOrbitCamera>("MenuOrbitCamera");
    types.add<CarDisplayModel>("CarDisplayModel");
    types.add<MenuCanvasFit>("MenuCanvasFit");
}
}  // namespace game
