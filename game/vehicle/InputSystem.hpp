#pragma once

#include "engine/core/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "game/vehicle/OffroadCarController.hpp"

namespace game {

// The track scene's driving controls: every frame turns the keyboard axes (Keyboard) or the on-screen
// buttons (Mobile) into throttle, steering and a brake flag for the scene's truck.
class InputSystem : public engine::Component {
  public:
    enum class InputType { Keyboard = 0, Mobile = 1 };

    void start() override;
    void update() override;

    // On-screen button bindings.
    void Throttle();
    void ThrottleRelease();
    // true: right pressed, false: left pressed.
    void Steer(bool state);
    void SteerRelease();
    void Brake(bool state);
    void NextCamera() {}

    OffroadCarController* truck() const { return controller.get(); }
    float motor() const { return motorInput; }
    float steer() const { return steerInput; }
    bool brake() const { return handBrake; }
    bool left() const { return leftPressed; }
    bool right() const { return rightPressed; }

    static void reflect(engine::TypeBuilder<InputSystem>& t);

    InputType controllType = InputType::Keyboard;

  private:
    engine::Routine findTruck();

    engine::Handle<OffroadCarController> controller;
    float motorInput = 0;
    float steerInput = 0;
    bool handBrake = false;
    bool leftPressed = false;
    bool rightPressed = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::InputSystem::InputType> {
    static constexpr const char* names[] = {"Keyboard", "Mobile"};
};
