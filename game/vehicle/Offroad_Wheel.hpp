#pragma once

#include "engine/physics/WheelCollider.hpp"
#include "engine/scene/FieldCodec.hpp"
#include "engine/scene/Handle.hpp"

namespace game {

// One wheel of a truck as the truck model drives it.
struct Offroad_Wheel {
    engine::Handle<engine::WheelCollider> wheelCollider;
    // Turns with the steering input.
    bool Steering = false;
    // The wheel collider's brake torque as read back after the last frame step, N·m.
    float brakeTorq = 0;

    static void reflectStruct(engine::StructFields<Offroad_Wheel>& s) {
        s.field("wheelCollider", &Offroad_Wheel::wheelCollider)
            .field("Steering", &Offroad_Wheel::Steering)
            .field("brakeTorq", &Offroad_Wheel::brakeTorq);
    }
};

}  // namespace game
