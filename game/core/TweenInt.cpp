/*
 * Keeps both ends as floats and converts each blend back to int, so 0 to 10 at blend 0.57 writes
 * 5, not 6.
 */
#include "game/core/TweenInt.hpp"

#include <utility>

namespace game::SimpleTween {

TweenInt::TweenInt(Setter<int> set, int start, int end, float duration)
    : Tween(duration),
      setter(std::move(set)),
      startVal(static_cast<float>(start)),
      endVal(static_cast<float>(end)) {
    if (setter) setter(start);
}

void TweenInt::SetValue(float blend) {
    if (!setter) return;
    // Blended in floats, then truncated toward zero.
    setter(static_cast<int>(startVal * (1.0f - blend) + endVal * blend));
}

}  // namespace game::SimpleTween
