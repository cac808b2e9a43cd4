#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// A prop that turns about its own vertical axis at `speed` degrees per second of scaled time.
class Spin : public engine::Component {
  public:
    void update() override;
    static void reflect(engine::TypeBuilder<Spin>& t) { t.field("speed", &Spin::speed); }

    float speed = 10.0f;
};

}  // namespace game
