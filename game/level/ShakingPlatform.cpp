/*
 * Moves t between 0 and 1 and places the platform at that share of the way from DownPos to UpPos.
 * Until StartShaking sets UpPos, t stays 0 and the platform rests at DownPos.
 */
#include "game/level/ShakingPlatform.hpp"

#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/scene/Transform.hpp"

namespace game {

void ShakingPlatform::reflect(engine::TypeBuilder<ShakingPlatform>& b) {
    b.field("ShakingSpeed", &ShakingPlatform::ShakingSpeed)
        .field("ShakingHeight", &ShakingPlatform::ShakingHeight)
        .field("PhaseOffset", &ShakingPlatform::PhaseOffset)
        .op("StartShaking", &ShakingPlatform::StartShaking)
        .op("StopShaking", &ShakingPlatform::StopShaking);
}

void ShakingPlatform::start() {
    DownPos = transform().position();
}

void ShakingPlatform::StartShaking() {
    // Computed here alone, so a changed ShakingHeight counts from the next start.
    UpPos = DownPos + engine::Vector3(0, ShakingHeight, 0);
    Shaking = true;
    GoingUp = true;
    // A PhaseOffset of 0.5 starts halfway up, which keeps platforms out of step.
    t = PhaseOffset;
}

void ShakingPlatform::StopShaking() {
    Shaking = false;
}

void ShakingPlatform::update() {
    const float step = ShakingSpeed * engine::Time::deltaTime();
    if (Shaking) {
        t = engine::Mathf::moveTowards(t, GoingUp ? 1.0f : 0.0f, step);
        // The exact comparison relies on moveTowards landing on its limit.
        if (GoingUp && t == 1.0f)
            GoingUp = false;
        else if (!GoingUp && t == 0.0f)
            GoingUp = true;
    } else {
        t = engine::Mathf::moveTowards(t, 0.0f, step);
    }
    transform().setPosition(engine::Vector3::lerp(DownPos, UpPos, t));
}

}  // namespace game
