/*
 * Glides a knob between two anchored positions as the toggle beside it changes. A change reaches
 * OnValueChanged, which restarts the MoveTo routine; that reads the toggle's state once and eases
 * the knob there over several frames.
 */
#include "game/menu/panels/ToggleSlider.hpp"

#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/scene/SceneObject.hpp"

namespace game {

void ToggleSlider::reflect(engine::TypeBuilder<ToggleSlider>& t) {
    t.field("disabledPosition", &ToggleSlider::disabledPosition)
        .field("enabledPosition", &ToggleSlider::enabledPosition)
        .field("graphic", &ToggleSlider::graphic)
        .op("OnValueChanged", &ToggleSlider::OnValueChanged);
}

void ToggleSlider::awake() {
    toggle = object().getComponent<engine::Toggle>();
    if (!toggle) return;
    // The listener captures a handle, not this, so a change after the component is gone does
    // nothing.
    engine::Handle<ToggleSlider> self(this);
    toggle->onValueChanged().addListener([self](bool value) {
        if (self) self->OnValueChanged(value);
    });
}

void ToggleSlider::OnValueChanged(bool /*value*/) {
    // The routine reads the toggle itself; a new change turns the knob round from where it is.
    stopRoutine("MoveTo");
    startRoutine("MoveTo", MoveTo());
}

engine::Routine ToggleSlider::MoveTo() {
    if (!graphic || !toggle) co_return;
    const engine::Vector2 target = toggle->isOn() ? enabledPosition : disabledPosition;
    // The easing only approaches the target, so the loop ends within 0.1 units of it. The graphic
    // is tested again after each wait because it may vanish between frames.
    while (graphic && (graphic->anchoredPosition() - target).magnitude() > 0.1f) {
        // Share of the remaining distance covered this frame: at 1/60 s it is 0.25, so 100 units
        // left become 75, then 56.25. From 1/15 s upwards the clamp gives 1 and the knob lands
        // without overshooting.
        const float t = engine::Mathf::clamp01(engine::Time::deltaTime() * 15.0f);
        const engine::Vector2 at = graphic->anchoredPosition();
        graphic->setAnchoredPosition(at + (target - at) * t);
        co_await engine::NextFrame{};
    }
    // Removes the last fraction the loop leaves.
    if (graphic) graphic->setAnchoredPosition(target);
}

}  // namespace game
