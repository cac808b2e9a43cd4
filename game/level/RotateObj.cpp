/*
 * Scales the turn by frame time, so its rate does not depend on frame rate.
 */
#include "game/level/RotateObj.hpp"

#include "engine/core/Time.hpp"
#include "engine/scene/Transform.hpp"

namespace game {

void RotateObj::update() {
    transform().rotate(engine::Vector3::up(), speed * engine::Time::deltaTime());
}

}  // namespace game
