/*
 * Gathers throttle, steering and brake into three stored values and hands them to the truck's
 * Move() once per update. In Mobile mode the button methods set the state that update() reads; in
 * Keyboard mode update() overwrites all three values from the keys. Nothing is sent until
 * findTruck() has found a truck.
 */
#include "game/vehicle/InputSystem.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/World.hpp"

namespace game {

namespace {
constexpr float kSteerRate = 6.0f;  // per second of scaled time
}  // namespace

void InputSystem::reflect(engine::TypeBuilder<InputSystem>& t) {
    t.field("controllType", &InputSystem::controllType)
        .op("Throttle", &InputSystem::Throttle)
        .op("ThrottleRelease", &InputSystem::ThrottleRelease)
        .op("Steer", &InputSystem::Steer)
        .op("SteerRelease", &InputSystem::SteerRelease)
        .op("Brake", &InputSystem::Brake)
        .op("NextCamera", &InputSystem::NextCamera);
}

void InputSystem::start() {
    startRoutine("findTruck", findTruck());
}

engine::Routine InputSystem::findTruck() {
    // The level run creates the truck while the scene's objects are created, so it is there by the
    // end of the first frame.
    co_await engine::EndOfFrame{};
    controller = engine::Handle<OffroadCarController>(
        engine::World::current().findFirstOfType<OffroadCarController>());
}

void InputSystem::update() {
    if (!controller) return;
    const float dt = engine::Time::deltaTime();
    if (controllType == InputType::Mobile) {
        // A single held side moves the steering by 6 per second, so centre to full lock takes
        // about 0.17 s. With neither or both sides held it returns to centre at the same rate, and
        // the clamps at 0 stop it from swinging past.
        if (leftPressed && !rightPressed) {
            if (steerInput > -1) steerInput -= kSteerRate * dt;
        } else if (rightPressed && !leftPressed) {
            if (steerInput < 1) steerInput += kSteerRate * dt;
        } else if (steerInput > 0) {
            steerInput = std::max(0.0f, steerInput - kSteerRate * dt);
        } else if (steerInput < 0) {
            steerInput = std::min(0.0f, steerInput + kSteerRate * dt);
        }
    } else {
        const float vertical = engine::Input::getAxis("Vertical");
        // Throttle is all or nothing: a positive axis gives 1, and a negative one gives 0 and sets
        // the brake flag below.
        motorInput = vertical > 0 ? 1.0f : 0.0f;
        steerInput = engine::Input::getAxis("Horizontal");
        handBrake = engine::Input::getKey(engine::KeyCode::Space) || vertical < 0;
    }
    controller->Move(motorInput, steerInput, handBrake);
}

void InputSystem::Throttle() {
    motorInput = 1;
}

void InputSystem::ThrottleRelease() {
    if (controllType == InputType::Mobile) motorInput = 0;
}

void InputSystem::Steer(bool state) {
    if (state)
        rightPressed = true;
    else
        leftPressed = true;
}

// One release clears both sides, since the call does not say which button was let go.
void InputSystem::SteerRelease() {
    if (controllType != InputType::Mobile) return;
    leftPressed = false;
    rightPressed = false;
}

void InputSystem::Brake(bool state) {
    handBrake = state;
}

}  // namespace game
