#include "game/level/TrackPieceTypes.hpp"

#include "engine/scene/TypeRegistry.hpp"
#include "game/level/SmoothFollow.hpp"

namespace game {
void registerTrackPieceTypes() {
    auto& types = engine::TypeRegistry::instance();
    types.add<SmoothFollow>("SmoothFollow");
}
}  // namespace game
