#pragma once

#include "engine/scene/SceneEvent.hpp"
#include "engine/ui/IPointerClickHandler.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class ToggleGroup;

// An on/off switch: a click flips it; every change raises onValueChanged with the new state. Its
// graphic (the check mark) fades in while it is on. In a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the state changes (and, in a group that must keep one on, when the
    // last one on is turned off and stays on).
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    SceneEvent<bool>& onValueChanged() { return onValueChanged_; }
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* graphic);

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void onPointerClick(PointerEventData& event) override;
    static void reflect(TypeBuilder<Toggle>& t);

private:
    void set(bool on, bool notify);
    void playEffect(bool instant);

    bool isOn_ = false;
    ToggleTransition toggleTransition_ = ToggleTransition::Fade;
    Handle<Graphic> graphic_;
    Handle<ToggleGroup> group_;
    SceneEvent<bool> onValueChanged_;
    Handle<ToggleGroup> registeredIn_;
};

template <>
struct EnumNames<Toggle::ToggleTransition> {
    static constexpr const char* names[] = {"None", "Fade"};
};

}  // namespace engine
