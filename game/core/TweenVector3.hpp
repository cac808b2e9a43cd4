#pragma once

#include "engine/math/Vector3.hpp"
#include "game/core/Tween.hpp"

namespace game::SimpleTween {

// A tween of a 3D vector, each component blended alike.
class TweenVector3 : public Tween {
  public:
    TweenVector3() = default;
    // Writes `start` through `set` at once.
    TweenVector3(Setter<engine::Vector3> set, engine::Vector3 start, engine::Vector3 end, float duration);

  protected:
    void SetValue(float blend) override;

    Setter<engine::Vector3> setter;
    engine::Vector3 startVal{};
    engine::Vector3 endVal{};
};

}  // namespace game::SimpleTween
