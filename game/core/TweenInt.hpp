#pragma once

#include "game/core/Tween.hpp"

namespace game::SimpleTween {

// A tween of a whole number, blended in floats.
class TweenInt : public Tween {
  public:
    TweenInt() = default;
    // Writes `start` through `set` at once.
    TweenInt(Setter<int> set, int start, int end, float duration);

  protected:
    void SetValue(float blend) override;

    Setter<int> setter;
    float startVal{};
    float endVal{};
};

}  // namespace game::SimpleTween
