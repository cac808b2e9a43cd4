#pragma once

#include "engine/physics/WheelCollider.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// Puts its object where the wheel collider draws its wheel this frame: at the suspension's length,
// turned with the steering and the wheel's own spin. On the visible tyre of a truck template.
class WheelVisual : public engine::Component {
  public:
    void lateUpdate() override;

    static void reflect(engine::TypeBuilder<WheelVisual>& t);

    engine::Handle<engine::WheelCollider> wheelCollider;
};

}  // namespace game
