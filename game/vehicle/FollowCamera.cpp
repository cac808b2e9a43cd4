/*
 * Places a camera behind a target in each lateUpdate. Heading and height are smoothed separately,
 * while the horizontal distance is held exactly.
 */
#include "game/vehicle/FollowCamera.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "game/vehicle/OffroadCarController.hpp"

namespace game {

void FollowCamera::reflect(engine::TypeBuilder<FollowCamera>& t) {
    t.field("target", &FollowCamera::target)
        .field("distance", &FollowCamera::distance)
        .field("height", &FollowCamera::height)
        .field("lookHeight", &FollowCamera::lookHeight)
        .field("heightDamping", &FollowCamera::heightDamping)
        .field("rotationDamping", &FollowCamera::rotationDamping);
}

void FollowCamera::lateUpdate() {
    // A target that is gone is replaced by the truck found, and clearing placed_ makes the camera
    // jump to it instead of gliding across the scene.
    if (!target) {
        auto* truck = engine::World::current().findFirstOfType<OffroadCarController>();
        if (!truck) return;
        target = engine::Handle<engine::Transform>(&truck->transform());
        placed_ = false;
    }
    const engine::Vector3 focus = target->position();
    const engine::Vector3 ahead = target->forward();
    // Yaw is measured from +z towards +x: a target facing +x gives 90 degrees.
    const float wantedYaw = std::atan2(ahead.x, ahead.z) * engine::Mathf::Rad2Deg;
    const float wantedHeight = focus.y + height;

    engine::Vector3 here = transform().position();
    float yaw = wantedYaw;
    float y = wantedHeight;
    // The current yaw is read back from the camera's own position, so no angle is stored between
    // frames. The first placement skips the smoothing.
    if (placed_) {
        const engine::Vector3 back = focus - here;
        yaw = std::atan2(back.x, back.z) * engine::Mathf::Rad2Deg;
        const float dt = engine::Time::deltaTime();
        // Frame-rate independent exponential approach.
        yaw = engine::Mathf::lerpAngle(yaw, wantedYaw, 1.0f - std::exp(-rotationDamping * dt));
        // With damping 2 and a frame of 1/60 s the camera closes about 3.3 percent of the
        // remaining height.
        y = engine::Mathf::lerp(here.y, wantedHeight, 1.0f - std::exp(-heightDamping * dt));
    }
    engine::Vector3 offset = engine::Quaternion::euler(0, yaw, 0) * engine::Vector3::forward() * distance;
    engine::Vector3 position = focus - offset;
    // The offset is level, so the smoothed height replaces the target's own y here.
    position.y = y;
    transform().setPosition(position);
    transform().lookAt(focus + engine::Vector3(0, lookHeight, 0));
    placed_ = true;
}

}  // namespace game
