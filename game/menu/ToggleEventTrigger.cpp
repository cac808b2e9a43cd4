/*
 * Forwards a toggle's changes to two scene events, one for on and one for off, and hands out the
 * level values set on it as a record.
 */
#include "game/menu/ToggleEventTrigger.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Toggle.hpp"

namespace game {

void ToggleEventTrigger::awake() {
    engine::Toggle* toggle = getComponent<engine::Toggle>();
    if (!toggle) {
        engine::Log::warning("ToggleEventTrigger on '" + object().path() + "' has no toggle beside it");
        return;
    }
    // The listener holds a handle, not this, so it does nothing if the toggle outlives the
    // component.
    engine::Handle<ToggleEventTrigger> self(this);
    toggle->onValueChanged().addListener([self](bool on) {
        if (!self) return;
        if (on)
            self->onTrueValue.invoke();
        else
            self->onFalseValue.invoke();
    });
    // The listener hears only later changes, so the state the toggle starts with is reported here;
    // with checkOnAwake off, nothing fires until a change.
    if (checkOnAwake) {
        if (toggle->isOn())
            onTrueValue.invoke();
        else
            onFalseValue.invoke();
    }
}

Globals::LevelRecord ToggleEventTrigger::record() const {
    // Filled by position: the order here must match the members of LevelRecord.
    return {trackNo, spawnPoint, timeTo1Stars, timeTo2Stars, timeTo3Stars};
}

void ToggleEventTrigger::reflect(engine::TypeBuilder<ToggleEventTrigger>& t) {
    t.field("trackNo", &ToggleEventTrigger::trackNo)
        .field("spawnPoint", &ToggleEventTrigger::spawnPoint)
        .field("timeTo1Stars", &ToggleEventTrigger::timeTo1Stars)
        .field("timeTo2Stars", &ToggleEventTrigger::timeTo2Stars)
        .field("timeTo3Stars", &ToggleEventTrigger::timeTo3Stars)
        .field("lockImage", &ToggleEventTrigger::lockImage)
        .field("checkOnAwake", &ToggleEventTrigger::checkOnAwake)
        .field("onTrueValue", &ToggleEventTrigger::onTrueValue)
        .field("onFalseValue", &ToggleEventTrigger::onFalseValue);
}

}  // namespace game
