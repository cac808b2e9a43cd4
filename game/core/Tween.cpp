/*
 * Advances one tween: Update first spends the delay, then moves progress t and hands the eased
 * blend to the subclass's SetValue. Completion shows only as t reaching 1, which the runner reads
 * after Update.
 */
#include "game/core/Tween.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Time.hpp"

namespace game::SimpleTween {

Tween::Tween() = default;

Tween::Tween(float dur) : duration(std::max(0.01f, dur)) {}

Tween* Tween::OnCompleted(SimpleTween::Callback cb) {
    callback = std::move(cb);
    return this;
}

Tween* Tween::Delay(float d) {
    delay = d;
    return this;
}

Tween* Tween::Ease(Easing e) {
    ease = e;
    return this;
}

Tween* Tween::UseRealTime(bool b) {
    useRealTime = b;
    return this;
}

void Tween::Update(float dT) {
    if (useRealTime) dT = engine::Time::unscaledDeltaTime();
    if (delay > 0.0f) {
        // Time left over beyond the delay is dropped, not carried into the progress.
        delay -= dT;
        return;
    }
    // With a duration of 0.5, a 0.1 s frame adds 0.2; the clamp lands the last step exactly on 1,
    // as IsComplete needs.
    t = std::clamp(t + dT / duration, 0.0f, 1.0f);
    SetValue(CalcEase(t));
}

float Tween::CalcEase(float t) const {
    switch (ease) {
        case Easing::EaseLinear:
            return t;
        case Easing::EaseIn:
            return t * t * t;
        case Easing::EaseOut: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Easing::EaseInOut:
            return 3.0f * t * t - 2.0f * t * t * t;
        case Easing::EaseInBack:
            // Dips below 0 early on: t = 0.5 gives 0.25 * (1.35 - 1.7) = -0.0875.
            return t * t * (2.7f * t - 1.7f);
        case Easing::EaseOutBack: {
            const float u = t - 1.0f;
            return u * u * (2.7f * u + 1.7f) + 1.0f;
        }
        case Easing::EaseKick: {
            // Rises to 1 at t = 0.3 and falls back to 0 at t = 1, so the tween ends on its start
            // value.
            if (t < 0.3f) {
                const float w = t / -0.3f + 1.0f;
                return 1.0f - w * w * w;
            }
            const float f = (t - 0.3f) / 0.7f;
            return 1.0f - (3.0f * f * f - 2.0f * f * f * f);
        }
    }
    return t;
}

}  // namespace game::SimpleTween
