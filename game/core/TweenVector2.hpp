#pragma once

#include "engine/math/Vector2.hpp"
#include "game/core/Tween.hpp"

namespace game::SimpleTween {

// A tween of a 2D vector, each component blended alike.
class TweenVector2 : public Tween {
  public:
    TweenVector2() = default;
    // Writes `start` through `set` at once.
    TweenVector2(Setter<engine::Vector2> set, engine::Vector2 start, engine::Vector2 end, float duration);

  protected:
    void SetValue(float blend) override;

    Setter<engine::Vector2> setter;
    engine::Vector2 startVal{};
    engine::Vector2 endVal{};
};

}  // namespace game::SimpleTween
