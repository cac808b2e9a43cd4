/*
 * Turns by speed times frame time, so 10 means 10 degrees per second.
 */
#include "game/level/Spin.hpp"

#include "engine/core/Time.hpp"
#include "engine/scene/Transform.hpp"

namespace game {

void Spin::update() {
    transform().rotate(engine::Vector3::up(), speed * engine::Time::deltaTime());
}

}  // namespace game
