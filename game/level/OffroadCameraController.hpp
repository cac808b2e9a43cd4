#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// An orbit camera around a target (dragged with the right mouse button, zoomed with the wheel, or
// turning by itself) and three fixed camera places that look at the target.
class OffroadCameraController : public engine::Component {
  public:
    enum CamType : int { Free = 0, Rotating = 1, Point1 = 2, Point2 = 3, Point3 = 4 };

    void update() override;

    void SetFreeCamera() { camType = Free; }
    void SetRotatingCamera() { camType = Rotating; }
    void SetPoint1Camera() { camType = Point1; }
    void SetPoint2Camera() { camType = Point2; }
    void SetPoint3Camera() { camType = Point3; }

    static void reflect(engine::TypeBuilder<OffroadCameraController>& t);

    CamType camType = Free;
    engine::Handle<engine::Transform> Target;
    engine::Handle<engine::Transform> Point1Transform;
    engine::Handle<engine::Transform> Point2Transform;
    engine::Handle<engine::Transform> Point3Transform;
    float DistanceCam1 = 0.0f;
    float DistanceCam = 5.0f;
    float rotX = 45.0f;
    float rotY = 30.0f;
    float MouseSpeed = 4.0f;
    float MouseScrollSpeed = 2.0f;
    float MinDistance = 3.0f;
    float MaxDistance = 5.0f;
    float RotatingSpeed = 10.0f;

  private:
    void orbit(bool rotating);
    void lookFrom(const engine::Handle<engine::Transform>& point);
};

}  // namespace game
