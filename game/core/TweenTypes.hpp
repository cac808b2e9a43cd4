#pragma once

#include <functional>

namespace game::SimpleTween {

// Easing curves of a tween; the numbers are fixed.
enum class Easing : int {
    EaseLinear = 0,
    EaseIn = 1,
    EaseOut = 2,
    EaseInOut = 3,
    EaseInBack = 4,
    EaseOutBack = 5,
    EaseKick = 6,
};

// Run once when a tween completes.
using Callback = std::function<void()>;
// Reads the animated property's current value.
template <class T>
using Getter = std::function<T()>;
// Writes the animated property.
template <class T>
using Setter = std::function<void(T val)>;

}  // namespace game::SimpleTween
