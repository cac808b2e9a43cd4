#pragma once

#include "engine/math/Color.hpp"
#include "game/core/Tween.hpp"

namespace game::SimpleTween {

// A tween of a colour (r, g, b, a), each channel blended alike.
class TweenColor : public Tween {
  public:
    TweenColor() = default;
    // Writes `start` through `set` at once.
    TweenColor(Setter<engine::Color> set, engine::Color start, engine::Color end, float duration);

  protected:
    void SetValue(float blend) override;

    Setter<engine::Color> setter;
    engine::Color startVal{};
    engine::Color endVal{};
};

}  // namespace game::SimpleTween
