#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// A prop that turns about its own vertical axis at `speed` degrees per second of scaled time.
class RotateObj : public engine::Component {
  public:
    void update() override;
    static void reflect(engine::TypeBuilder<RotateObj>& t) { t.field("speed", &RotateObj::speed); }

    float speed = 0.0f;
};

}  // namespace game
