#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "game/core/Tween.hpp"
#include "game/core/TweenColor.hpp"
#include "game/core/TweenFloat.hpp"
#include "game/core/TweenInt.hpp"
#include "game/core/TweenVector2.hpp"
#include "game/core/TweenVector3.hpp"

namespace game::SimpleTween {

// The tween runner: advances every registered tween once per frame, in the order they were added.
// Created on first use on an object "TweenHandler" of the current scene, and gone with that scene.
class SimpleTweener : public engine::Component {
  public:
    // Animates a float, int, Vector2, Vector3 or Color from the getter's value now to `end` over
    // `duration` seconds (at least 0.01); the start value is written at once. Any other T logs an error
    // and gives null.
    template <class T>
    static std::shared_ptr<Tween> AddTween(Getter<T> getter, Setter<T> setter, T end, float duration);
    // Takes a tween out of the runner without its callback.
    static void RemoveTween(const std::shared_ptr<Tween>& tween);

    void update() override;

    static void reflect(engine::TypeBuilder<SimpleTweener>& t);

    // Registered tweens after the last frame's pass.
    int activeTweens = 0;

  private:
    static SimpleTweener& runner();
    static void reportUnsupported(const std::type_info& type);
    void append(std::shared_ptr<Tween> tween) { tweens.push_back(std::move(tween)); }

    std::vector<std::shared_ptr<Tween>> tweens;
    inline static engine::Handle<SimpleTweener> instance;
};

template <class T>
std::shared_ptr<Tween> SimpleTweener::AddTween(Getter<T> getter, Setter<T> setter, T end, float duration) {
    std::shared_ptr<Tween> tween;
    if constexpr (std::is_same_v<T, float>) {
        tween = std::make_shared<TweenFloat>(std::move(setter), getter(), end, duration);
    } else if constexpr (std::is_same_v<T, int>) {
        tween = std::make_shared<TweenInt>(std::move(setter), getter(), end, duration);
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        tween = std::make_shared<TweenVector2>(std::move(setter), getter(), end, duration);
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        tween = std::make_shared<TweenVector3>(std::move(setter), getter(), end, duration);
    } else if constexpr (std::is_same_v<T, engine::Color>) {
        tween = std::make_shared<TweenColor>(std::move(setter), getter(), end, duration);
    } else {
        reportUnsupported(typeid(T));
        return nullptr;
    }
    runner().append(tween);
    return tween;
}

}  // namespace game::SimpleTween
