/*
 * Turns its own transform, giving each coin a starting angle from the shared turnCount, then
 * sleeps unless it has already been seen.
 */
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

}  // namespace game
