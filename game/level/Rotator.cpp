#include "game/level/Rotator.hpp"

#include "engine/math/Vector3.hpp"

namespace game {

void Rotator::reflect(engine::TypeBuilder<Rotator>& t) {
    t.field("canUpdate", &Rotator::canUpdate).field("coinSpeed", &Rotator::coinSpeed);
}

void Rotator::start() {
    coinTrans = engine::Handle<engine::Transform>(&transform());
    coinTrans->rotate(engine::Vector3::up(), static_cast<float>(turnCount));
    turnCount += 8;
    sleepWhileUnseen();
}

void Rotator::onBecameVisible() {
    canUpdate = true;
    if (sleeping_) {
        sleeping_ = false;
        setEnabled(true);
    }
}

void Rotator::onBecameInvisible() {
    canUpdate = false;
    sleepWhileUnseen();
}

void Rotator::sleepWhileUnseen() {
    if (canUpdate || !enabled()) return;
    sleeping_ = true;
    setEnabled(false);
}

void Rotator::fixedUpdate() {
    if (!canUpdate || !coinTrans) return;
    coinTrans->rotate(engine::Vector3::up(), coinSpeed);
}

}  // namespace game
