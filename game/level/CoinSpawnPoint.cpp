/*
 * Places one coin group, once, at start. An empty template path or a failed load places nothing;
 * otherwise the group takes the marker's position and the `rotation` field, not the marker's own
 * orientation.
 */
#include "game/level/CoinSpawnPoint.hpp"

#include "engine/core/Log.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/scene/Instantiate.hpp"

namespace game {

void CoinSpawnPoint::reflect(engine::TypeBuilder<CoinSpawnPoint>& t) {
    t.field("groupTemplate", &CoinSpawnPoint::groupTemplate).field("rotation", &CoinSpawnPoint::rotation);
}

void CoinSpawnPoint::start() {
    if (groupTemplate.empty()) {
        engine::Log::error("CoinSpawnPoint on '" + object().path() + "' has no groupTemplate");
        return;
    }
    auto prefab = engine::loadPrefab(groupTemplate);
    if (!prefab) return;  // the loader has said why
    engine::instantiate(*prefab, transform().position(), engine::Quaternion::euler(0, rotation, 0));
}

}  // namespace game
