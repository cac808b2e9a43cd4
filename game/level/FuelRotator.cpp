#include "game/level/FuelRotator.hpp"

#include "engine/math/Vector3.hpp"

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

void FuelRotator::onBecameVisible() {
    canUpdate = true;
    if (sleeping_) {
        sleeping_ = false;
        setEnabled(true);
    }
}

void FuelRotator::onBecameInvisible() {
    canUpdate = false;
    sleepWhileUnseen();
}

void FuelRotator::sleepWhileUnseen() {
    if (canUpdate || !enabled()) return;
    sleeping_ = true;
    setEnabled(false);
}

void FuelRotator::fixedUpdate() {
    if (!canUpdate || !coinTrans) return;
    coinTrans->rotate(engine::Vector3::up(), coinSpeed);
}

}  // namespace game
