/*
 * Animates the front wheel parts from their colliders in fixedUpdate, and applies size and height
 * tuning in OnValidate. The two paths share the wheel list but do not call each other. OnValidate
 * keeps the last applied values in private members and acts only on a difference, while
 * fixedUpdate carries the smoothed steering angle from step to step.
 */
#include "game/vehicle/SuspensionOffroadCar.hpp"

#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/scene/Transform.hpp"

namespace game {

void SuspensionOffroadCar::reflect(engine::TypeBuilder<SuspensionOffroadCar>& t) {
    using S = SuspensionOffroadCar;
    t.field("Wheels", &S::Wheels)
        .field("ArkaWheels", &S::ArkaWheels)
        .field("otherElements", &S::otherElements)
        .field("WheelsRadius", &S::WheelsRadius)
        .field("ArkaWheelsRadius", &S::ArkaWheelsRadius)
        .field("WheelsWidth", &S::WheelsWidth)
        .field("ArkaWheelsWidth", &S::ArkaWheelsWidth)
        .field("CenterHeight", &S::CenterHeight)
        .field("SteeringSpeed", &S::SteeringSpeed)
        .field("SmoothedSteeringAngle", &S::SmoothedSteeringAngle)
        .field("EVPConnected", &S::EVPConnected)
        .field("CarBody", &S::CarBody)
        .field("SteeringAngleMultiplier", &S::SteeringAngleMultiplier)
        .field("SuspensionWidth", &S::SuspensionWidth)
        .field("FrontAxleOffset", &S::FrontAxleOffset)
        .field("RearAxleOffset", &S::RearAxleOffset)
        .field("AbsorbersOffset", &S::AbsorbersOffset)
        .field("SteeringWheelOffset_X", &S::SteeringWheelOffset_X)
        .field("SteeringWheelOffset_Y", &S::SteeringWheelOffset_Y)
        .field("SteeringWheelOffset_Z", &S::SteeringWheelOffset_Z)
        .field("ShowGUI", &S::ShowGUI)
        .op("OnValidate", &S::OnValidate);
}

void SuspensionOffroadCar::fixedUpdate() {
    const float dt = engine::Time::deltaTime();
    if (!Wheels.empty() && Wheels.front().wheelCollider) {
        const float target = Wheels.front().wheelCollider->steerAngle();
        // Runs before the loop so that all knuckles get the same angle in a step. At SteeringSpeed
        // 100 and a step of 0.02 s it moves at most 2 degrees towards the target, and it holds its
        // value if the first collider is missing.
        SmoothedSteeringAngle = engine::Mathf::moveTowards(SmoothedSteeringAngle, target, SteeringSpeed * dt);
    }
    for (OffroadWheel& w : Wheels) {
        if (engine::WheelCollider* wc = w.wheelCollider.get()) {
            wc->getWorldPose(w.WCPosition, w.WCRotation);
            // Scales with the step length, so the turning rate per second does not depend on it:
            // 93 rpm gives 10 degrees at 0.02 s and 5 at 0.01 s. With EVPConnected set, the value
            // already in the field is used.
            if (!EVPConnected) w.AngularVelocity = wc->rpm() / (0.02f / dt) / 9.3f;
        }
        const engine::Vector3 spin(w.AngularVelocity, 0, 0);
        // The joints add this turn to their current rotation, whereas the knuckle below is set
        // outright, which also zeroes its local x and z angles.
        if (w.SteeringJoint2) w.SteeringJoint2->transform().rotate(spin);
        if (w.SteeringJoint1) w.SteeringJoint1->transform().rotate(spin);
        if (w.Knuckle) w.Knuckle->transform().setLocalEulerAngles({0, SmoothedSteeringAngle, 0});
    }
}

void SuspensionOffroadCar::sizeWheels(std::vector<OffroadWheel>& wheels, float radius, float width) {
    for (OffroadWheel& w : wheels) {
        if (w.Wheel) w.Wheel->transform().setLocalScale({radius, radius, width});
        // The radius setting is a model scale, not the collider's radius: 1.5 scales the picture
        // by 1.5 and gives the collider 0.6.
        if (w.wheelCollider) w.wheelCollider->radius = radius * 0.4f;
    }
}

void SuspensionOffroadCar::OnValidate() {
    _suspensionWidth = SuspensionWidth;
    _frontAxleOffset = FrontAxleOffset;
    _rearAxleOffset = RearAxleOffset;
    _absorbersOffset = AbsorbersOffset;
    _steeringWheelOffset_X = SteeringWheelOffset_X;
    _steeringWheelOffset_Y = SteeringWheelOffset_Y;
    _steeringWheelOffset_Z = SteeringWheelOffset_Z;

    // The remembered values start at 0 and are not in the field table, so the first call on a new
    // component applies any non-zero size. Exact comparison works because they are plain copies.
    if (WheelsRadius != _wheelsRadius || WheelsWidth != _wheelsWidth) {
        sizeWheels(Wheels, WheelsRadius, WheelsWidth);
        _wheelsRadius = WheelsRadius;
        _wheelsWidth = WheelsWidth;
    }
    if (ArkaWheelsRadius != _arkaWheelsRadius || ArkaWheelsWidth != _arkaWheelsWidth) {
        sizeWheels(ArkaWheels, ArkaWheelsRadius, ArkaWheelsWidth);
        _arkaWheelsRadius = ArkaWheelsRadius;
        _arkaWheelsWidth = ArkaWheelsWidth;
    }
    if (CenterHeight != _centerHeight) {
        // Computed from the default position, not the current one, so repeated changes do not add
        // up and returning to height 0 restores the default.
        if (otherElements.CenterMiddle)
            otherElements.CenterMiddle->transform().setLocalPosition(otherElements.CenterDefPos +
                                                                     engine::Vector3(0, CenterHeight, 0));
        _centerHeight = CenterHeight;
    }
}

}  // namespace game
