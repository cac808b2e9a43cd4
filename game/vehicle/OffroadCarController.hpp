#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "game/vehicle/Offroad_Wheel.hpp"

namespace game {

class TruckAudio;

// The driving model of a truck, on the truck's root object beside its rigid body. Every frame it turns
// the last throttle, steering and brake flag into motor torque (falling linearly to 0 at MaxSpeed),
// steering angle and brake torque on each wheel, keeps the centre of mass on its marker and estimates
// a gear and an engine rpm for the engine sound. It reverses by braking: see Move.
class OffroadCarController : public engine::Component {
  public:
    void start() override;
    void update() override;

    // motor and steer nominally -1..1 (steer > 0 is right); hand = the brake flag, which makes the
    // throttle -1. Called by the controls once per frame.
    void Move(float motor, float steer, bool hand);
    void setCanControl(bool can) { canControl = can; }
    // 7 x speed (m/s): the scale the gear box and rpm estimate work in.
    float GetRealVelocity() const;
    // speed (m/s) / 3: the engine sound's measure when not moving forward.
    float GetVelocity() const;
    // Engine-sound pitch target: rpm / 3000.
    float CalculatePitch() const { return curRpm / 3000.0f; }

    // Run-time state, read only.
    bool controllable() const { return canControl; }
    float throttle() const { return throttleInput; }
    float steering() const { return steerInput; }
    int gear() const { return curGear; }
    float rpm() const { return curRpm; }
    engine::RigidBody* rigidbody() const { return m_rigidbody.get(); }
    // The engine sound on the same object, which every truck template carries (null if it is missing).
    TruckAudio* truckAudio() const;

    static void reflect(engine::TypeBuilder<OffroadCarController>& t);

    // The velocity along the truck's own forward axis was above 0 in the last frame step.
    bool isMovingForward = false;
    // The rigid body's velocity in the truck's own axes, m/s, last frame step.
    engine::Vector3 localVelocity;

    // Set-up of the truck template.
    std::vector<Offroad_Wheel> Wheels;
    float MotorPower = 0;     // N·m per wheel at full throttle and standstill
    float SteeringAngle = 0;  // degrees at full steering
    float BrakingTorque = 0;  // N·m per wheel while braking
    float MaxSpeed = 1;       // m/s at which the motor torque has fallen to 0
    engine::Handle<engine::Transform> CenterOfMass;

  private:
    void SetCenterOfMass();
    float getRpmForSpeed() const;
    void SomethingIsWrong(const std::string& WhatExactly);
    void shiftGear(float v);
    float speed() const;

    bool canControl = true;
    float throttleInput = 0;
    float steerInput = 0;
    int curGear = 1;
    float curRpm = 0;
    engine::Handle<engine::RigidBody> m_rigidbody;
};

}  // namespace game
