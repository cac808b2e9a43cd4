/*
 * Plain data that SuspensionOffroadCar holds as otherElements and lists in its own field table.
 * reflectStruct gives the members their names there, and OnValidate reads the centre pair to place
 * one part. The struct has no logic and does not tie a part to its default position, so whoever
 * fills it must keep the two matched.
 */
#pragma once

#include "engine/math/Vector3.hpp"
#include "engine/scene/FieldCodec.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneObject.hpp"

namespace game {

// The truck's drivetrain and steering parts with their default local positions. Only CenterMiddle and
// CenterDefPos are used (the authoring-time centre height).
struct OtherOffroadElements {
    // A handle may be empty, so code that moves a part has to test it first, as OnValidate does
    // with CenterMiddle.
    engine::Handle<engine::SceneObject> FrontCardan1;
    engine::Handle<engine::SceneObject> FrontCardan2;
    engine::Handle<engine::SceneObject> FrontCardan3;
    engine::Handle<engine::SceneObject> FrontCardan4;
    engine::Handle<engine::SceneObject> RearCardan1;
    engine::Handle<engine::SceneObject> RearCardan2;
    engine::Handle<engine::SceneObject> RearCardan3;
    engine::Handle<engine::SceneObject> RearCardan4;
    // A scene object handle, not the on-screen SteeringWheel component; inside this struct the
    // member name hides that class wherever both headers are included.
    engine::Handle<engine::SceneObject> SteeringWheel;
    engine::Handle<engine::SceneObject> SteeringRod;
    engine::Handle<engine::SceneObject> SteeringShaft1;
    engine::Handle<engine::SceneObject> SteeringShaft2;
    engine::Handle<engine::SceneObject> TieRod1;
    engine::Handle<engine::SceneObject> TieRod2;
    engine::Handle<engine::SceneObject> TieRod3;
    engine::Handle<engine::SceneObject> TieRod4;
    engine::Handle<engine::SceneObject> FrontLeftAxle;
    engine::Handle<engine::SceneObject> FrontMiddleAxle;
    engine::Handle<engine::SceneObject> FrontRightAxle;
    engine::Handle<engine::SceneObject> CenterLeft;
    engine::Handle<engine::SceneObject> CenterRight;
    // Placed by local position, so its height is measured in its parent's space and not from the
    // ground.
    engine::Handle<engine::SceneObject> CenterMiddle;
    engine::Handle<engine::SceneObject> RearLeftAxle;
    engine::Handle<engine::SceneObject> RearMiddleAxle;
    engine::Handle<engine::SceneObject> RearRightAxle;
    // A scene object handle here, whereas Offroad_Wheel::Steering is a flag.
    engine::Handle<engine::SceneObject> Steering;
    // The positions are fewer than the parts: the right axles, for instance, have none. Do not
    // pair the two groups by order.
    engine::Vector3 FrontLeftAxleDefPos;
    engine::Vector3 FrontMiddleAxleDefPos;
    engine::Vector3 RearLeftAxleDefPos;
    engine::Vector3 RearMiddleAxleDefPos;
    engine::Vector3 SteeringDefPos;
    // Belongs to CenterMiddle and is the fixed base for its height. With y = 0.5, a CenterHeight
    // of 0.1 puts the part at 0.6, and a later -0.1 puts it at 0.4. Storing the moved position
    // back here would make successive changes add up.
    engine::Vector3 CenterDefPos;
    engine::Vector3 SteeringWheelDefPos;

    // The text names are not checked against the members by the compiler, so a member that is
    // added or renamed needs its entry changed by hand as well.
    static void reflectStruct(engine::StructFields<OtherOffroadElements>& s) {
        s.field("FrontCardan1", &OtherOffroadElements::FrontCardan1)
            .field("FrontCardan2", &OtherOffroadElements::FrontCardan2)
            .field("FrontCardan3", &OtherOffroadElements::FrontCardan3)
            .field("FrontCardan4", &OtherOffroadElements::FrontCardan4)
            .field("RearCardan1", &OtherOffroadElements::RearCardan1)
            .field("RearCardan2", &OtherOffroadElements::RearCardan2)
            .field("RearCardan3", &OtherOffroadElements::RearCardan3)
            .field("RearCardan4", &OtherOffroadElements::RearCardan4)
            .field("SteeringWheel", &OtherOffroadElements::SteeringWheel)
            .field("SteeringRod", &OtherOffroadElements::SteeringRod)
            .field("SteeringShaft1", &OtherOffroadElements::SteeringShaft1)
            .field("SteeringShaft2", &OtherOffroadElements::SteeringShaft2)
            .field("TieRod1", &OtherOffroadElements::TieRod1)
            .field("TieRod2", &OtherOffroadElements::TieRod2)
            .field("TieRod3", &OtherOffroadElements::TieRod3)
            .field("TieRod4", &OtherOffroadElements::TieRod4)
            .field("FrontLeftAxle", &OtherOffroadElements::FrontLeftAxle)
            .field("FrontMiddleAxle", &OtherOffroadElements::FrontMiddleAxle)
            .field("FrontRightAxle", &OtherOffroadElements::FrontRightAxle)
            .field("CenterLeft", &OtherOffroadElements::CenterLeft)
            .field("CenterRight", &OtherOffroadElements::CenterRight)
            .field("CenterMiddle", &OtherOffroadElements::CenterMiddle)
            .field("RearLeftAxle", &OtherOffroadElements::RearLeftAxle)
            .field("RearMiddleAxle", &OtherOffroadElements::RearMiddleAxle)
            .field("RearRightAxle", &OtherOffroadElements::RearRightAxle)
            .field("Steering", &OtherOffroadElements::Steering)
            .field("FrontLeftAxleDefPos", &OtherOffroadElements::FrontLeftAxleDefPos)
            .field("FrontMiddleAxleDefPos", &OtherOffroadElements::FrontMiddleAxleDefPos)
            .field("RearLeftAxleDefPos", &OtherOffroadElements::RearLeftAxleDefPos)
            .field("RearMiddleAxleDefPos", &OtherOffroadElements::RearMiddleAxleDefPos)
            .field("SteeringDefPos", &OtherOffroadElements::SteeringDefPos)
            .field("CenterDefPos", &OtherOffroadElements::CenterDefPos)
            .field("SteeringWheelDefPos", &OtherOffroadElements::SteeringWheelDefPos);
    }
};

}  // namespace game
