/*
 * Blends two colours channel by channel, alpha included, and hands the result to the setter; with
 * an empty setter both the first write and the later ones are skipped.
 */
#include "game/core/TweenColor.hpp"

#include <utility>

namespace game::SimpleTween {

TweenColor::TweenColor(Setter<engine::Color> set, engine::Color start, engine::Color end, float duration)
    : Tween(duration), setter(std::move(set)), startVal(start), endVal(end) {
    if (setter) setter(start);
}

void TweenColor::SetValue(float blend) {
    if (!setter) return;
    const float keep = 1.0f - blend;
    setter(engine::Color(startVal.r * keep + endVal.r * blend, startVal.g * keep + endVal.g * blend,
                         startVal.b * keep + endVal.b * blend, startVal.a * keep + endVal.a * blend));
}

}  // namespace game::SimpleTween
