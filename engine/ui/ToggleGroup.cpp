/*
 * Keeps a list of toggles in joining order and switches off the others when one goes on. Toggle
 * and group call each other: Toggle::set calls notifyToggleOn, which calls back into the setters
 * of the other toggles. Those calls end because a toggle already in the wanted state returns at
 * once.
 */
#include "engine/ui/ToggleGroup.hpp"

#include <algorithm>

#include "engine/ui/Toggle.hpp"

namespace engine {

void ToggleGroup::reflect(TypeBuilder<ToggleGroup>& t) {
    t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    // Builds a new list without dead handles, so callers can loop over it while listeners add or
    // remove toggles.
    for (auto& h : toggles_)
        if (Toggle* t = h.get()) out.push_back(t);
    return out;
}

bool ToggleGroup::anyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::firstActiveToggle() const {
    auto on = activeToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    bool saved = allowSwitchOff_;
    // Without this, the last toggle turned off would find none on and switch itself back on in
    // Toggle::set.
    allowSwitchOff_ = true;
    for (Toggle* t : toggles()) {
        if (notify)
            t->setIsOn(false);
        else
            t->setIsOnWithoutNotify(false);
    }
    allowSwitchOff_ = saved;
}

void ToggleGroup::notifyToggleOn(Toggle* toggle, bool notify) {
    for (Toggle* t : toggles()) {
        if (t == toggle) continue;
        if (notify)
            t->setIsOn(false);
        else
            t->setIsOnWithoutNotify(false);
    }
}

void ToggleGroup::ensureValidState() {
    auto all = toggles();
    if (!allowSwitchOff_ && !anyTogglesOn() && !all.empty()) {
        all.front()->setIsOn(true);
    }
    // Read again, since the step above may have turned one on. With B and C on among A, B, C, B
    // stays on and C goes off.
    auto on = activeToggles();
    if (on.size() > 1) {
        Toggle* first = on.front();
        for (Toggle* t : on)
            if (t != first) t->setIsOn(false);
    }
}

void ToggleGroup::registerToggle(Toggle* toggle) {
    Handle<Toggle> h(toggle);
    if (std::find(toggles_.begin(), toggles_.end(), h) == toggles_.end()) toggles_.push_back(h);
}

void ToggleGroup::unregisterToggle(Toggle* toggle) {
    // Also drops handles whose toggle is gone.
    std::erase_if(toggles_, [toggle](const Handle<Toggle>& h) { return !h || h.get() == toggle; });
}

}  // namespace engine
