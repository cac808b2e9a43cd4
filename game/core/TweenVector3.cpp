/*
 * Blends x, y and z with one shared pair of weights: (0, 0, 0) to (10, 20, 0) at blend 0.25 writes
 * (2.5, 5, 0). The constructor writes the start, so the target already holds it during a delay.
 */
#include "game/core/TweenVector3.hpp"

#include <utility>

namespace game::SimpleTween {

TweenVector3::TweenVector3(Setter<engine::Vector3> set, engine::Vector3 start, engine::Vector3 end,
                           float duration)
    : Tween(duration), setter(std::move(set)), startVal(start), endVal(end) {
    if (setter) setter(start);
}

void TweenVector3::SetValue(float blend) {
    if (!setter) return;
    const float keep = 1.0f - blend;
    setter(engine::Vector3(startVal.x * keep + endVal.x * blend, startVal.y * keep + endVal.y * blend,
                           startVal.z * keep + endVal.z * blend));
}

}  // namespace game::SimpleTween
