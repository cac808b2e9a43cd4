/*
 * Places one fuel pickup, once, at start. An empty template path or a failed load places nothing;
 * otherwise the pickup takes the marker's position with identity rotation, whichever way the
 * marker is turned.
 */
#include "game/level/FuelSpawnPoint.hpp"

#include "engine/core/Log.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/scene/Instantiate.hpp"

namespace game {

void FuelSpawnPoint::reflect(engine::TypeBuilder<FuelSpawnPoint>& t) {
    t.field("fuelTemplate", &FuelSpawnPoint::fuelTemplate);
}

void FuelSpawnPoint::start() {
    if (fuelTemplate.empty()) {
        engine::Log::error("FuelSpawnPoint on '" + object().path() + "' has no fuelTemplate");
        return;
    }
    auto prefab = engine::loadPrefab(fuelTemplate);
    if (!prefab) return;  // the loader has said why
    engine::instantiate(*prefab, transform().position(), engine::Quaternion::identity());
}

}  // namespace game
