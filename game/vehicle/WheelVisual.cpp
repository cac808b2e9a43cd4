/*
 * Copies the wheel collider's world pose onto this object in lateUpdate(); without a collider the
 * object keeps the pose it has.
 */
#include "game/vehicle/WheelVisual.hpp"

#include "engine/scene/Transform.hpp"

namespace game {

void WheelVisual::reflect(engine::TypeBuilder<WheelVisual>& t) {
    t.field("wheelCollider", &WheelVisual::wheelCollider);
}

void WheelVisual::lateUpdate() {
    if (!wheelCollider) return;
    engine::Vector3 position;
    engine::Quaternion rotation;
    wheelCollider->getWorldPose(position, rotation);
    transform().setPositionAndRotation(position, rotation);
}

}  // namespace game
