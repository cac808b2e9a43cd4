#pragma once

#include "engine/scene/FieldCodec.hpp"

namespace engine {

// A wheel's suspension spring: stiffness N/m, damper N·s/m, rest point 0 (extended) .. 1 (compressed).
struct JointSpring {
    float spring = 35000.f;
    float damper = 4500.f;
    float targetPosition = 0.5f;
    static void reflectStruct(StructFields<JointSpring>& s) {
        s.field("spring", &JointSpring::spring)
            .field("damper", &JointSpring::damper)
            .field("targetPosition", &JointSpring::targetPosition);
    }
};

}  // namespace engine
