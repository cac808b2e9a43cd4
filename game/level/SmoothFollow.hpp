#pragma once

#include "engine/math/Vector3.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// The level camera: stands `distance` behind the focus point horizontally, its heading and height
// approaching the target's with damping (per second of scaled time), and looks at the focus point.
// The level run sets `target` when it places the truck.
class SmoothFollow : public engine::Component {
  public:
    void lateUpdate() override;

    static void reflect(engine::TypeBuilder<SmoothFollow>& t);

    engine::Handle<engine::Transform> target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    // Focus point relative to the target, turned with the target's heading only.
    engine::Vector3 offset;
};

}  // namespace game
