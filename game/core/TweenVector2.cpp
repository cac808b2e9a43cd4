/*
 * Blends x and y with one shared pair of weights, so the point moves along the straight line
 * through start and end, and past them when an easing overshoots.
 */
#include "game/core/TweenVector2.hpp"

#include <utility>

namespace game::SimpleTween {

TweenVector2::TweenVector2(Setter<engine::Vector2> set, engine::Vector2 start, engine::Vector2 end,
                           float duration)
    : Tween(duration), setter(std::move(set)), startVal(start), endVal(end) {
    if (setter) setter(start);
}

void TweenVector2::SetValue(float blend) {
    if (!setter) return;
    const float keep = 1.0f - blend;
    setter(engine::Vector2(startVal.x * keep + endVal.x * blend, startVal.y * keep + endVal.y * blend));
}

}  // namespace game::SimpleTween
