/*
 * Adds a fuel amount to the shared pickup spinner; start stores the transform handle before it
 * calls sleepWhileUnseen.
 */
#include "game/level/FuelRotator.hpp"

namespace game {

void FuelRotator::reflect(engine::TypeBuilder<FuelRotator>& t) {
    t.field("canUpdate", &FuelRotator::canUpdate)
        .field("coinSpeed", &FuelRotator::coinSpeed)
        .field("fuelAmount", &FuelRotator::fuelAmount);
}

void FuelRotator::start() {
    coinTrans = engine::Handle<engine::Transform>(&transform());
    sleepWhileUnseen();
}

}  // namespace game
