#include "game/menu/MenuOrbitCamera.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/ui/UiSystem.hpp"

namespace game {

void MenuOrbitCamera::start() {
    wantedPitch_ = pitchNow_ = engine::Mathf::clamp(pitch, minPitch, maxPitch);
    wantedYaw_ = yawNow_ = yaw;
    wantedDistance_ = distanceNow_ = engine::Mathf::clamp(distance, minDistance, maxDistance);
    place();
}

void MenuOrbitCamera::lateUpdate() {
    using engine::Input;
    // A press on a widget belongs to the widget: only presses on the open view start an orbit.
    // The press's own frame may carry a jump of the pointer (a touch, a click elsewhere): not a drag yet.
    const bool pressed = Input::getMouseButtonDown(0);
    if (pressed) dragging_ = !engine::UiSystem::instance().isPointerOverUi(-1);
    if (!Input::getMouseButton(0)) dragging_ = false;
    if (dragging_ && !pressed) {
        wantedYaw_ += Input::getAxis("Mouse X") * dragSpeed;
        wantedPitch_ -= Input::getAxis("Mouse Y") * dragSpeed;
    }
    const float wheel = Input::getAxis("Mouse ScrollWheel");
    if (wheel != 0.0f && !engine::UiSystem::instance().isPointerOverUi(-1))
        wantedDistance_ -= wheel * zoomSpeed;
    wantedPitch_ = engine::Mathf::clamp(wantedPitch_, minPitch, maxPitch);
    wantedDistance_ = engine::Mathf::clamp(wantedDistance_, minDistance, maxDistance);

    // Real time, so the glide does not depend on the time scale.
    const float k = 1.0f - std::exp(-smoothing * engine::Time::unscaledDeltaTime());
    yawNow_ += (wantedYaw_ - yawNow_) * k;
    pitchNow_ += (wantedPitch_ - pitchNow_) * k;
    distanceNow_ += (wantedDistance_ - distanceNow_) * k;
    place();
}

void MenuOrbitCamera::place() {
    const engine::Quaternion turn = engine::Quaternion::euler({pitchNow_, yawNow_, 0.0f});
    transform().setPositionAndRotation(target - turn * engine::Vector3(0.0f, 0.0f, distanceNow_), turn);
}

void MenuOrbitCamera::reflect(engine::TypeBuilder<MenuOrbitCamera>& t) {
    t.field("target", &MenuOrbitCamera::target)
        .field("yaw", &MenuOrbitCamera::yaw)
        .field("pitch", &MenuOrbitCamera::pitch)
        .field("distance", &MenuOrbitCamera::distance)
        .field("minPitch", &MenuOrbitCamera::minPitch)
        .field("maxPitch", &MenuOrbitCamera::maxPitch)
        .field("minDistance", &MenuOrbitCamera::minDistance)
        .field("maxDistance", &MenuOrbitCamera::maxDistance)
        .field("dragSpeed", &MenuOrbitCamera::dragSpeed)
        .field("zoomSpeed", &MenuOrbitCamera::zoomSpeed)
        .field("smoothing", &MenuOrbitCamera::smoothing);
}

}  // namespace game
