/*
 * Turns its object about z by a random, eased angle: Shake sets the intensity, and fixedUpdate
 * wears it down and applies the angle through the transform that start stored.
 */
#include "game/menu/PanelRotator.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Quaternion.hpp"

namespace game {

void PanelRotator::start() {
    trans = engine::Handle<engine::Transform>(&transform());
}

void PanelRotator::fixedUpdate() {
    if (shakeIntensity < 0.0f) return;
    const float step = engine::Time::deltaTime();
    shakeIntensity -= shakeDecay * step;
    const float r = engine::Random::range(-shakeIntensity, shakeIntensity);
    const float t = std::clamp(step * shakeSmoothTimeCoeff, 0.0f, 1.0f);
    // Goes only part of the way to the random angle: with a step of 0.02 s, t is 0.4, so from 0
    // towards 10 degrees z becomes 4.
    const float z = oldShakeZ + (r - oldShakeZ) * t;
    oldShakeZ = z;
    if (trans) trans->setLocalRotation(engine::Quaternion::euler({0.0f, 0.0f, z}));
}

void PanelRotator::Shake() {
    shakeIntensity = 25.08f;
}

void PanelRotator::reflect(engine::TypeBuilder<PanelRotator>& t) {
    t.field("shakeSmoothTimeCoeff", &PanelRotator::shakeSmoothTimeCoeff)
        .field("shakeDecay", &PanelRotator::shakeDecay)
        .field("shakeIntensity", &PanelRotator::shakeIntensity)
        .op("Shake", &PanelRotator::Shake);
}

}  // namespace game
