#pragma once

#include "game/core/TweenTypes.hpp"

namespace game::SimpleTween {

// One animated value: progress t from 0 to 1 over `duration` seconds after `delay`, shaped by an easing
// curve, written through the typed subclass's setter. Owned by the runner (SimpleTweener).
class Tween {
  public:
    Tween();
    // Seconds from start to end; at least 0.01.
    explicit Tween(float dur);
    virtual ~Tween() = default;

    // Fluent settings, chained right after SimpleTweener::AddTween; each returns this tween.
    Tween* OnCompleted(SimpleTween::Callback cb);
    Tween* Delay(float d);  // seconds before progress starts
    Tween* Ease(Easing e);
    Tween* UseRealTime(bool b);

    // One frame of dT seconds (the runner's scaled frame time); only the runner calls it.
    void Update(float dT);

    bool IsComplete() const { return t >= 1.0f; }
    const SimpleTween::Callback& Callback() const { return callback; }

  protected:
    // Writes the value at `blend` between start (0) and end (1); not clamped.
    virtual void SetValue(float blend) = 0;

  private:
    float CalcEase(float t) const;

    float duration = 1.0f;
    float delay = 0.0f;
    float t = 0.0f;
    Easing ease = Easing::EaseOut;
    SimpleTween::Callback callback;
    bool useRealTime = false;
};

}  // namespace game::SimpleTween
