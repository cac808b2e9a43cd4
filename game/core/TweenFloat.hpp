#pragma once

#include "game/core/Tween.hpp"

namespace game::SimpleTween {

// A tween of a float value.
class TweenFloat : public Tween {
  public:
    TweenFloat() = default;
    // Writes `start` through `set` at once.
    TweenFloat(Setter<float> set, float start, float end, float duration);

  protected:
    void SetValue(float blend) override;

    Setter<float> setter;
    float startVal{};
    float endVal{};
};

}  // namespace game::SimpleTween
