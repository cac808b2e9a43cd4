#include "game/core/SimpleTweener.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/scene/SceneObject.hpp"

namespace game::SimpleTween {

SimpleTweener& SimpleTweener::runner() {
    if (!instance) {
        // Deliberately not kept across loads: a scene load ends every tween of the scene.
        engine::SceneObject* holder = engine::SceneObject::create("TweenHandler");
        instance = engine::Handle<SimpleTweener>(holder->addComponent<SimpleTweener>());
    }
    return *instance;
}

void SimpleTweener::RemoveTween(const std::shared_ptr<Tween>& tween) {
    if (!instance) return;
    auto& list = instance->tweens;
    auto it = std::find(list.begin(), list.end(), tween);
    if (it != list.end()) list.erase(it);
}

void SimpleTweener::reportUnsupported(const std::type_info& type) {
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const std::string name = (status == 0 && text) ? text : type.name();
    std::free(text);
    engine::Log::error("Tween type not supported " + name);
}

void SimpleTweener::update() {
    const float dt = engine::Time::deltaTime();
    // The count is re-read on every step: a callback may add tweens, which then run in this same pass.
    std::size_t i = 0;
    while (i < tweens.size()) {
        std::shared_ptr<Tween> tween = tweens[i];
        tween->Update(dt);
        if (!tween->IsComplete()) {
            ++i;
            continue;
        }
        // A copy, so that a callback which replaces the tween's own callback does not end itself mid-call.
        const SimpleTween::Callback callback = tween->Callback();
        if (callback) callback();
        if (i < tweens.size() && tweens[i] == tween) {
            tweens.erase(tweens.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            // The callback reshuffled the list (RemoveTween); take this tween out wherever it stands.
            auto it = std::find(tweens.begin(), tweens.end(), tween);
            if (it != tweens.end()) tweens.erase(it);
        }
    }
    activeTweens = static_cast<int>(tweens.size());
}

void SimpleTweener::reflect(engine::TypeBuilder<SimpleTweener>& t) {
    t.field("activeTweens", &SimpleTweener::activeTweens);
}

}  // namespace game::SimpleTween
