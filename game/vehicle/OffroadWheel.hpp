#pragma once

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/scene/FieldCodec.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneObject.hpp"

namespace game {

// One wheel of the suspension visuals: the wheel collider read, and the parts moved with it.
struct OffroadWheel {
    engine::Handle<engine::WheelCollider> wheelCollider;
    engine::Handle<engine::SceneObject> SteeringJoint1;  // optional, spun with the wheel
    engine::Handle<engine::SceneObject> SteeringJoint2;  // optional, spun with the wheel
    engine::Handle<engine::SceneObject> Wheel;           // the visible wheel, sized when authoring
    engine::Handle<engine::SceneObject> Knuckle;         // optional, turned with the smoothed steering
    engine::Vector3 WCPosition;                          // wheel collider's world pose, last physics step
    engine::Quaternion WCRotation;
    float AngularVelocity = 0;  // degrees the drive parts turn per physics step
    engine::Vector3 AbsorberUpDefPos;
    engine::Vector3 WheelColliderDefPos;

    static void reflectStruct(engine::StructFields<OffroadWheel>& s) {
        s.field("wheelCollider", &OffroadWheel::wheelCollider)
            .field("SteeringJoint1", &OffroadWheel::SteeringJoint1)
            .field("SteeringJoint2", &OffroadWheel::SteeringJoint2)
            .field("Wheel", &OffroadWheel::Wheel)
            .field("Knuckle", &OffroadWheel::Knuckle)
            .field("WCPosition", &OffroadWheel::WCPosition)
            .field("WCRotation", &OffroadWheel::WCRotation)
            .field("AngularVelocity", &OffroadWheel::AngularVelocity)
            .field("AbsorberUpDefPos", &OffroadWheel::AbsorberUpDefPos)
            .field("WheelColliderDefPos", &OffroadWheel::WheelColliderDefPos);
    }
};

}  // namespace game
