#pragma once

#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace engine {

class Toggle;

// Makes its toggles exclusive: turning one on turns the others off. Unless switching off is allowed,
// one of them is always on (the first is turned on at start when none is).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    // The toggles of the group that are active and enabled, in the order they joined.
    std::vector<Toggle*> toggles() const;
    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;
    Toggle* firstActiveToggle() const;
    void setAllTogglesOff(bool notify = true);
    // Turns every other toggle off (called by a toggle that was turned on).
    void notifyToggleOn(Toggle* toggle, bool notify = true);
    void ensureValidState();

    void registerToggle(Toggle* toggle);
    void unregisterToggle(Toggle* toggle);

    void onEnable() override { ensureValidState(); }
    void start() override { ensureValidState(); }
    static void reflect(TypeBuilder<ToggleGroup>& t);

private:
    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
