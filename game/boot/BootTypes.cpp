/*
 * Adds three boot components to the shared TypeRegistry instance, each under a text name equal to
 * its class name.
 */
#include "game/boot/BootTypes.hpp"

#include "engine/scene/TypeRegistry.hpp"
#include "game/boot/Initializer.hpp"
#include "game/boot/LevelLoader.hpp"
#include "game/boot/Loader.hpp"

namespace game {
void registerBootTypes() {
    auto& types = engine::TypeRegistry::instance();
    types.add<Initializer>("Initializer");
    types.add<Loader>("Loader");
    types.add<LevelLoader>("LevelLoader");
}
}  // namespace game
