/*
 * Passes a click on the button to the toggle's group and takes the resulting look back from it.
 * Select changes nothing itself: the group answers by calling SetParams on its members, this one
 * included.
 */
#include "game/menu/panels/UiToggle.hpp"

#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/menu/panels/UiToggleGroup.hpp"

namespace game {

void UiToggle::reflect(engine::TypeBuilder<UiToggle>& t) {
    t.field("toggleGroup", &UiToggle::toggleGroup)
        .field("Graphic", &UiToggle::Graphic)
        .field("Text", &UiToggle::Text)
        .field("Pointer", &UiToggle::Pointer)
        .field("isEnabled", &UiToggle::isEnabled)
        .field("autoAssign", &UiToggle::autoAssign)
        .op("Select", &UiToggle::Select);
}

void UiToggle::awake() {
    if (auto* button = object().getComponent<engine::Button>()) {
        engine::Handle<UiToggle> self(this);
        button->onClick().addListener([self] {
            if (self) self->Select();
        });
    }
    // A saved choice is restored by the group at its start; selecting here would overwrite it.
    if (isEnabled && !(toggleGroup && toggleGroup->hasSavedChoice())) Select();
}

void UiToggle::Select() {
    // Without a group, selecting has no effect.
    if (toggleGroup) toggleGroup->SelectToggle(this);
}

// Called by the group during a selection, so it must not call Select, which would start the
// selection again. Graphic, text and pointer are each optional.
void UiToggle::SetParams(bool _enable, engine::Color _color) {
    if (Graphic) Graphic->setColor(_color);
    if (Text) Text->setColor(_color);
    if (Pointer) Pointer->setEnabled(_enable);
    isEnabled = _enable;
}

}  // namespace game
