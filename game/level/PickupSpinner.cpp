/*
 * Visibility callbacks switch the component on and off, and fixedUpdate turns coinTrans, which a
 * derived class has to set, while canUpdate holds.
 */
#include "game/level/PickupSpinner.hpp"

#include "engine/math/Vector3.hpp"

namespace game {

void PickupSpinner::onBecameVisible() {
    canUpdate = true;
    if (sleeping_) {
        sleeping_ = false;
        setEnabled(true);
    }
}

void PickupSpinner::onBecameInvisible() {
    canUpdate = false;
    sleepWhileUnseen();
}

void PickupSpinner::sleepWhileUnseen() {
    // Returning when already disabled leaves sleeping_ false, so onBecameVisible does not wake it.
    if (canUpdate || !enabled()) return;
    sleeping_ = true;
    setEnabled(false);
}

void PickupSpinner::fixedUpdate() {
    if (!canUpdate || !coinTrans) return;
    coinTrans->rotate(engine::Vector3::up(), coinSpeed);
}

}  // namespace game
