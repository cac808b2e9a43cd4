/*
 * Turns the stored throttle and steering into wheel torques and steer angles once per frame, then
 * derives the gear and rpm that the engine sound works from. Move only stores its input and update
 * applies it, so the values stay in force until the next Move or until update finds control
 * switched off. start has to find the rigid body first: without it speed gives 0, and the torque,
 * gear and rpm all follow from speed.
 */
#include "game/vehicle/OffroadCarController.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/vehicle/TruckAudio.hpp"

namespace game {

namespace {
float signOf(float x) {
    return x >= 0 ? 1.0f : -1.0f;
}
}  // namespace

void OffroadCarController::reflect(engine::TypeBuilder<OffroadCarController>& t) {
    t.field("isMovingForward", &OffroadCarController::isMovingForward)
        .field("localVelocity", &OffroadCarController::localVelocity)
        .field("Wheels", &OffroadCarController::Wheels)
        .field("MotorPower", &OffroadCarController::MotorPower)
        .field("SteeringAngle", &OffroadCarController::SteeringAngle)
        .field("BrakingTorque", &OffroadCarController::BrakingTorque)
        .field("MaxSpeed", &OffroadCarController::MaxSpeed)
        .field("CenterOfMass", &OffroadCarController::CenterOfMass)
        .op("setCanControl", &OffroadCarController::setCanControl);
}

void OffroadCarController::start() {
    m_rigidbody = engine::Handle<engine::RigidBody>(getComponent<engine::RigidBody>());
    // Each wheel without a collider logs its own message, and a single one is enough to switch the
    // whole component off.
    for (const Offroad_Wheel& w : Wheels)
        if (!w.wheelCollider) SomethingIsWrong("Some of wheels miss wheel collider");
    if (!m_rigidbody) SomethingIsWrong("Assign rigidbody to the car");
}

void OffroadCarController::SomethingIsWrong(const std::string& WhatExactly) {
    engine::Log::error(WhatExactly);
    setEnabled(false);
}

void OffroadCarController::Move(float motor, float steer, bool hand) {
    throttleInput = motor;
    steerInput = steer;
    // Replaces motor: while the wheels turn forward above 20 rpm, update treats the -1 as opposing
    // and brakes; below that the same -1 drives the truck backward.
    if (hand) throttleInput = -1;
}

TruckAudio* OffroadCarController::truckAudio() const {
    return getComponent<TruckAudio>();
}

float OffroadCarController::speed() const {
    return m_rigidbody ? m_rigidbody->velocity().magnitude() : 0.0f;
}

float OffroadCarController::GetRealVelocity() const {
    return speed() * 7.0f;
}

float OffroadCarController::GetVelocity() const {
    return speed() / 3.0f;
}

void OffroadCarController::update() {
    if (!canControl) {
        throttleInput = 0;
        steerInput = 0;
    }
    SetCenterOfMass();

    const float s = speed();
    const bool spaceHeld = engine::Input::getKey(engine::KeyCode::Space);
    for (Offroad_Wheel& w : Wheels) {
        engine::WheelCollider* wc = w.wheelCollider.get();
        if (!wc) continue;
        const float f = engine::Mathf::clamp(s / MaxSpeed, 0.0f, 1.0f);
        // Speed is a magnitude, so torque fades in reverse too: with MaxSpeed 20 at 5 m/s, f is
        // 0.25 and 75% of the torque remains.
        wc->setMotorTorque((1.0f - f) * (throttleInput * MotorPower));
        if (w.Steering) wc->setSteerAngle(steerInput * SteeringAngle);
        const float wheelRpm = wc->rpm();
        // The 20 rpm threshold leaves a nearly still wheel unbraked so that it can change
        // direction. The zero test is needed because signOf(0) is 1, which would brake a wheel
        // coasting backward.
        const bool opposing =
            signOf(throttleInput) != signOf(wheelRpm) && std::abs(wheelRpm) > 20.0f && throttleInput != 0;
        wc->setBrakeTorque(opposing || spaceHeld ? BrakingTorque : 0.0f);
        w.brakeTorq = wc->brakeTorque();
    }

    if (m_rigidbody) {
        localVelocity = transform().inverseTransformDirection(m_rigidbody->velocity());
        isMovingForward = localVelocity.z > 0;
    }
    const float v = GetRealVelocity();
    shiftGear(v);
    curRpm = getRpmForSpeed();
}

void OffroadCarController::SetCenterOfMass() {
    if (!CenterOfMass || !m_rigidbody) return;
    const engine::Vector3 local = transform().inverseTransformPoint(CenterOfMass->position());
    // Shifts under about 0.00001 units are skipped, so rounding noise does not rewrite the body
    // every frame.
    if ((local - m_rigidbody->centerOfMass()).sqrMagnitude() >= 1e-10f) m_rigidbody->setCenterOfMass(local);
}

// Moves up at most one gear per call. Each downshift limit lies 2 below its upshift limit, so a
// value hovering around 30 does not flip between gears 1 and 2.
void OffroadCarController::shiftGear(float v) {
    if (curGear == 1 && v > 30)
        curGear = 2;
    else if (curGear == 2 && v > 50)
        curGear = 3;
    else if (curGear == 3 && v > 65)
        curGear = 4;

    if (curGear == 4 && v < 63)
        curGear = 3;
    else if (curGear == 3 && v < 48)
        curGear = 2;
    else if (curGear == 2 && v < 28)
        curGear = 1;
}

// Uses the gear shiftGear has just chosen. At v = 30 gear 1 gives 3650 and gear 2 gives 2000,
// which is the rpm drop of an upshift.
float OffroadCarController::getRpmForSpeed() const {
    const float v = GetRealVelocity();
    switch (curGear) {
        case 1:
            return 80.0f * v + 1250.0f;
        case 2:
            return 90.0f * (v - 30.0f) + 2000.0f;
        case 3:
            return 115.0f * (v - 50.0f) + 2000.0f;
        case 4:
            return 130.0f * (v - 65.0f) + 2000.0f;
        default:
            return 0.0f;
    }
}

}  // namespace game
