/*
 * Holds an on/off state, keeps it in agreement with an optional group and fades a graphic to
 * match. Clicks and both setters end in set, which stores the state, consults the group, starts
 * the fade and then notifies. group_ is the group asked for, while registeredIn_ is the one that
 * was actually joined, which is what leaving has to use.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace engine {

void Toggle::reflect(TypeBuilder<Toggle>& t) {
    reflectSelectable(t);
    t.field("isOn", &Toggle::isOn_)
        .field("toggleTransition", &Toggle::toggleTransition_)
        .field("graphic", &Toggle::graphic_)
        .field("group", &Toggle::group_)
        .field("onValueChanged", &Toggle::onValueChanged_)
        .op("SetIsOn", &Toggle::setIsOn);
}

void Toggle::setIsOn(bool on) {
    set(on, true);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    set(on, false);
}

void Toggle::set(bool on, bool notify) {
    if (isOn_ == on) return;
    // Stored before the group is consulted: the others are turned off in turn, and each stays off
    // only because anyTogglesOn already finds this one on.
    isOn_ = on;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last toggle on in a group that must keep one stays on.
        if (isOn_ || (!g->anyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->notifyToggleOn(this, notify);
        }
    }
    playEffect(toggleTransition_ == ToggleTransition::None);
    if (notify) onValueChanged_.invoke(isOn_);
}

void Toggle::setGroup(ToggleGroup* group) {
    // Leaves the group it was registered in before group_ changes. A disabled toggle joins the new
    // group later, in onEnable.
    if (ToggleGroup* old = registeredIn_.get()) old->unregisterToggle(this);
    registeredIn_.reset();
    group_ = Handle<ToggleGroup>(group);
    if (group && isActiveAndEnabled()) {
        group->registerToggle(this);
        registeredIn_ = group_;
        if (isOn_) group->notifyToggleOn(this);
    }
}

void Toggle::setGraphic(Graphic* graphic) {
    graphic_ = Handle<Graphic>(graphic);
    playEffect(true);
}

void Toggle::playEffect(bool instant) {
    if (Graphic* g = graphic_.get()) g->crossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    if (ToggleGroup* g = group_.get()) {
        g->registerToggle(this);
        registeredIn_ = group_;
    }
    playEffect(true);
}

void Toggle::onDisable() {
    // The state is kept, but a disabled toggle no longer counts when its group looks for one that
    // is on.
    if (ToggleGroup* g = registeredIn_.get()) g->unregisterToggle(this);
    registeredIn_.reset();
    Selectable::onDisable();
}

void Toggle::start() {
    playEffect(true);
}

void Toggle::onPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    setIsOn(!isOn_);
}

}  // namespace engine
