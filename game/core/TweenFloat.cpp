/*
 * Writes a weighted sum of start and end, so blend 0.25 between 0 and 8 gives 2; an empty setter
 * is skipped.
 */
#include "game/core/TweenFloat.hpp"

#include <utility>

namespace game::SimpleTween {

TweenFloat::TweenFloat(Setter<float> set, float start, float end, float duration)
    : Tween(duration), setter(std::move(set)), startVal(start), endVal(end) {
    if (setter) setter(start);
}

void TweenFloat::SetValue(float blend) {
    if (!setter) return;
    setter(startVal * (1.0f - blend) + endVal * blend);
}

}  // namespace game::SimpleTween
