/*
 * Adds the core components to the shared TypeRegistry instance. "FPSDisplay" and "FpsDisplay" are
 * two separate classes whose names differ only in letter case, so both strings must keep their
 * exact spelling.
 */
#include "game/core/CoreTypes.hpp"

#include "engine/scene/TypeRegistry.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/FPSDisplay.hpp"
#include "game/core/FpsDisplay.hpp"
#include "game/core/SimpleTweener.hpp"
#include "game/core/SoundManager.hpp"

namespace game {
void registerCoreTypes() {
    auto& types = engine::TypeRegistry::instance();
    types.add<AudioManager>("AudioManager");
    types.add<SoundManager>("SoundManager");
    types.add<SimpleTween::SimpleTweener>("SimpleTweener");
    types.add<FPSDisplay>("FPSDisplay");
    types.add<FpsDisplay>("FpsDisplay");
}
}  // namespace game
