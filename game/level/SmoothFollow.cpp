/*
 * Each late update derives a focus point from the target, eases heading and height separately
 * towards their wanted values, then places the camera and aims it at the focus. The eased state is
 * read back from the transform itself, so anything else that moves the camera changes where the
 * next step starts.
 */
#include "game/level/SmoothFollow.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"

namespace game {

namespace {
// Heading about the world vertical, degrees; 0 = +Z, 90 = +X.
float headingOf(const engine::Vector3& forward) {
    return std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
}
}  // namespace

void SmoothFollow::reflect(engine::TypeBuilder<SmoothFollow>& t) {
    t.field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .field("height", &SmoothFollow::height)
        .field("heightDamping", &SmoothFollow::heightDamping)
        .field("rotationDamping", &SmoothFollow::rotationDamping)
        .field("offset", &SmoothFollow::offset);
}

void SmoothFollow::lateUpdate() {
    if (!target) return;
    const float dt = engine::Time::deltaTime();
    const float yawT = headingOf(target->forward());
    const engine::Quaternion targetHeading = engine::Quaternion::euler(0, yawT, 0);
    const engine::Vector3 focus = target->position() + targetHeading * offset;
    const float wantedHeight = focus.y + height;

    const float yawNow = headingOf(transform().forward());
    // Takes the shorter way round: from 170 to -170 the difference is -340, which becomes 20
    // instead of nearly a full turn back.
    float turn = std::fmod(yawT - yawNow, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    const float yawC = yawNow + turn * std::clamp(rotationDamping * dt, 0.0f, 1.0f);

    const float yNow = transform().position().y;
    const float y = yNow + (wantedHeight - yNow) * std::clamp(heightDamping * dt, 0.0f, 1.0f);

    engine::Vector3 position =
        focus - (engine::Quaternion::euler(0, yawC, 0) * engine::Vector3::forward()) * distance;
    // Replaces the height taken from the focus with the damped one; distance therefore stays
    // purely horizontal.
    position.y = y;
    transform().setPosition(position);
    transform().lookAt(focus, engine::Vector3::up());
}

}  // namespace game
