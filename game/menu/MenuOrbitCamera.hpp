#pragma once

#include "engine/math/Vector3.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// The menu camera's orbit control: dragging with the mouse (on no widget) turns the camera about a
// point, the wheel moves it nearer or farther, within limits, and the camera glides to the new place.
// The main menu switches it off while the settings are open.
class MenuOrbitCamera : public engine::Component {
  public:
    void start() override;
    void lateUpdate() override;

    static void reflect(engine::TypeBuilder<MenuOrbitCamera>& t);

    engine::Vector3 target;  // the point looked at, world
    float yaw = -36.0f;      // degrees about the world up axis
    float pitch = 12.0f;     // degrees above the horizon
    float distance = 7.0f;   // metres
    float minPitch = 2.0f;
    float maxPitch = 40.0f;
    float minDistance = 5.0f;
    float maxDistance = 11.0f;
    float dragSpeed = 2.5f;   // degrees per "Mouse X"/"Mouse Y" unit
    float zoomSpeed = 10.0f;  // metres per "Mouse ScrollWheel" unit
    float smoothing = 8.0f;   // per second; higher follows the pointer more closely

    // Where the camera is heading (the drag's result) and where it is now.
    float wantedYaw() const { return wantedYaw_; }
    float wantedPitch() const { return wantedPitch_; }
    float currentYaw() const { return yawNow_; }

  private:
    void place();

    float wantedYaw_ = 0.0f, wantedPitch_ = 0.0f, wantedDistance_ = 0.0f;
    float yawNow_ = 0.0f, pitchNow_ = 0.0f, distanceNow_ = 0.0f;
    bool dragging_ = false;
};

}  // namespace game
