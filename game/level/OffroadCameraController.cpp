/*
 * Places the camera once per update in one of two ways, chosen by camType: an orbit around Target
 * built from the angle and distance fields, or a move straight to one of three fixed transforms.
 * The Set operations change camType alone, so a switch shows at the next update. The orbit eases
 * its rotation from whatever the transform holds, so coming back from a fixed place it swings
 * round from that view.
 */
#include "game/level/OffroadCameraController.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Quaternion.hpp"

namespace game {

void OffroadCameraController::reflect(engine::TypeBuilder<OffroadCameraController>& t) {
    // The fixed places keep the names Point1..Point3 in scene files, beside the modes of the same names.
    t.field("camType", &OffroadCameraController::camType)
        .field("Target", &OffroadCameraController::Target)
        .field("Point1", &OffroadCameraController::Point1Transform)
        .field("Point2", &OffroadCameraController::Point2Transform)
        .field("Point3", &OffroadCameraController::Point3Transform)
        .field("DistanceCam1", &OffroadCameraController::DistanceCam1)
        .field("DistanceCam", &OffroadCameraController::DistanceCam)
        .field("rotX", &OffroadCameraController::rotX)
        .field("rotY", &OffroadCameraController::rotY)
        .field("MouseSpeed", &OffroadCameraController::MouseSpeed)
        .field("MouseScrollSpeed", &OffroadCameraController::MouseScrollSpeed)
        .field("MinDistance", &OffroadCameraController::MinDistance)
        .field("MaxDistance", &OffroadCameraController::MaxDistance)
        .field("RotatingSpeed", &OffroadCameraController::RotatingSpeed)
        .op("SetFreeCamera", &OffroadCameraController::SetFreeCamera)
        .op("SetRotatingCamera", &OffroadCameraController::SetRotatingCamera)
        .op("SetPoint1Camera", &OffroadCameraController::SetPoint1Camera)
        .op("SetPoint2Camera", &OffroadCameraController::SetPoint2Camera)
        .op("SetPoint3Camera", &OffroadCameraController::SetPoint3Camera);
}

void OffroadCameraController::update() {
    switch (camType) {
        case Free:
        case Rotating:
            // orbit() reads Target without testing it, so this check is its precondition.
            if (Target) orbit(camType == Rotating);
            break;
        case Point1:
            lookFrom(Point1Transform);
            break;
        case Point2:
            lookFrom(Point2Transform);
            break;
        case Point3:
            lookFrom(Point3Transform);
            break;
    }
}

void OffroadCameraController::lookFrom(const engine::Handle<engine::Transform>& point) {
    if (!point) return;
    transform().setPosition(point->position());
    // With no target the camera still moves to the point but keeps its current rotation.
    if (Target) transform().lookAt(Target->position());
}

void OffroadCameraController::orbit(bool rotating) {
    const float dt = engine::Time::deltaTime();
    if (engine::Input::getMouseButton(1)) {
        rotX += engine::Input::getAxis("Mouse X") * MouseSpeed;
        rotY -= engine::Input::getAxis("Mouse Y") * MouseSpeed;
    }
    if (rotating) rotX += dt * RotatingSpeed;
    // Limiting the pitch to 70 degrees keeps the view short of vertical, where heading and roll
    // would no longer be distinct.
    rotY = std::clamp(rotY, 0.0f, 70.0f);
    DistanceCam -= engine::Input::getAxis("Mouse ScrollWheel") * MouseScrollSpeed;
    // DistanceCam is the wanted distance and DistanceCam1 the one in use. MinDistance must not
    // exceed MaxDistance, as std::clamp requires.
    DistanceCam = std::clamp(DistanceCam, MinDistance, MaxDistance);
    // Closes a share of the gap each frame: with dt 0.02 the share is 0.14, so a step from 0
    // towards 5 gives 0.7. The clamp to 1 stops a long frame from overshooting.
    DistanceCam1 += (DistanceCam - DistanceCam1) * std::clamp(dt * 7.0f, 0.0f, 1.0f);
    const engine::Quaternion wanted = engine::Quaternion::euler(rotY, rotX, 0);
    const engine::Quaternion turned =
        engine::Quaternion::slerp(transform().rotation(), wanted, std::clamp(dt * 6.0f, 0.0f, 1.0f));
    // The offset uses the eased rotation, not the wanted one, so the target stays on the view axis
    // during a swing.
    transform().setPositionAndRotation(Target->position() + turned * engine::Vector3(0, 0, -DistanceCam1),
                                       turned);
}

}  // namespace game
