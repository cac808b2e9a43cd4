#pragma once

#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "game/vehicle/OffroadWheel.hpp"
#include "game/vehicle/OtherOffroadElements.hpp"

namespace game {

// Suspension and steering visuals of a truck: every physics step turns the front knuckles with a
// smoothed copy of the first front wheel's steering angle and spins the drive joints with each front
// wheel's rpm. Reads the wheel colliders only; never touches the physics.
class SuspensionOffroadCar : public engine::Component {
  public:
    void fixedUpdate() override;
    // The authoring-time step: sizes the wheels and raises the centre part after a tuning change. Run by
    // tools that edit a template, never by the game.
    void OnValidate();

    static void reflect(engine::TypeBuilder<SuspensionOffroadCar>& t);

    std::vector<OffroadWheel> Wheels;      // the steered (front) wheels
    std::vector<OffroadWheel> ArkaWheels;  // the other (rear) wheels
    OtherOffroadElements otherElements;
    float WheelsRadius = 0;      // 0.9 .. 1.9
    float ArkaWheelsRadius = 0;  // 0.9 .. 1.9
    float WheelsWidth = 0;       // 0.8 .. 2.5
    float ArkaWheelsWidth = 0;   // 0.8 .. 2.5
    float CenterHeight = 0;      // -0.1 .. 0.1
    float SteeringSpeed = 0;     // degrees per second, 70 .. 200
    float SmoothedSteeringAngle = 0;
    bool EVPConnected = false;

    engine::Handle<engine::SceneObject> CarBody;
    float SteeringAngleMultiplier = 0;
    float SuspensionWidth = 0;
    float FrontAxleOffset = 0;
    float RearAxleOffset = 0;
    float AbsorbersOffset = 0;
    float SteeringWheelOffset_X = 0;
    float SteeringWheelOffset_Y = 0;
    float SteeringWheelOffset_Z = 0;
    bool ShowGUI = false;

  private:
    static void sizeWheels(std::vector<OffroadWheel>& wheels, float radius, float width);

    float _wheelsRadius = 0;
    float _arkaWheelsRadius = 0;
    float _wheelsWidth = 0;
    float _arkaWheelsWidth = 0;
    float _centerHeight = 0;
    float _suspensionWidth = 0;
    float _frontAxleOffset = 0;
    float _rearAxleOffset = 0;
    float _absorbersOffset = 0;
    float _steeringWheelOffset_X = 0;
    float _steeringWheelOffset_Y = 0;
    float _steeringWheelOffset_Z = 0;
};

}  // namespace game
