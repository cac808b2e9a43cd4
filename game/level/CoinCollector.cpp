/*
 * Filters the truck's trigger events down to one delivery per pickup and physics step. start
 * caches the level controller, fixedUpdate empties the list of delivered pickups, and
 * onTriggerEnter records a pickup there before handing it over by its tag.
 */
#include "game/level/CoinCollector.hpp"

#include <algorithm>

#include "game/level/GameHandler.hpp"

namespace game {

void CoinCollector::reflect(engine::TypeBuilder<CoinCollector>& t) {
    t.field("gameHandler", &CoinCollector::gameHandler);
}

void CoinCollector::start() {
    engine::SceneObject* canvas = engine::SceneObject::find("Canvas");
    // Without a canvas the handle stays empty and later touches are ignored.
    gameHandler = engine::Handle<GameHandler>(canvas ? canvas->getComponent<GameHandler>() : nullptr);
}

void CoinCollector::fixedUpdate() {
    // Trigger events follow the physics step that this call comes before.
    deliveredThisStep_.clear();
}

void CoinCollector::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& pickup = other.object();
    if (!pickup.activeInHierarchy()) return;
    const bool gem = pickup.compareTag("gem"), coin = pickup.compareTag("coin"),
               fuel = pickup.compareTag("fuel");
    if (!gem && !coin && !fuel) return;
    const auto seen = std::find_if(deliveredThisStep_.begin(), deliveredThisStep_.end(),
                                   [&](const auto& h) { return h.get() == &pickup; });
    if (seen != deliveredThisStep_.end()) return;
    // Tested before recording, so a pickup met without a controller is not marked as delivered.
    if (!gameHandler) return;
    deliveredThisStep_.emplace_back(&pickup);
    if (gem)
        gameHandler->GemCollected(pickup);
    else if (coin)
        gameHandler->CoinCollected(pickup);
    else
        gameHandler->FuelCollected(pickup);
}

}  // namespace game
