/*
 * Connects a button to two lists of panels. At creation, awake adds one click listener for each
 * list that is not empty; each click then looks up the PanelManager and hands it the list as it
 * stands at that moment.
 */
#include "game/menu/panels/UIButtonEvent.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/menu/panels/PanelManager.hpp"
#include "game/menu/panels/UiPanel.hpp"

namespace game {

void UIButtonEvent::reflect(engine::TypeBuilder<UIButtonEvent>& t) {
    t.field("panelsToOpen", &UIButtonEvent::panelsToOpen)
        .field("panelsToClose", &UIButtonEvent::panelsToClose);
}

void UIButtonEvent::awake() {
    auto* button = object().getComponent<engine::Button>();
    if (!button) {
        engine::Log::warning("UIButtonEvent on '" + object().path() + "' has no Button beside it");
        return;
    }
    // The lists are read at the click, through a handle: the button may outlive this component.
    engine::Handle<UIButtonEvent> self(this);
    // Emptiness is tested only here, at creation: a list that is empty now gets no listener, so
    // panels added to it later are not reached by a click. Changes to a list that already has
    // entries do take effect.
    if (!panelsToOpen.empty())
        button->onClick().addListener([self] {
            if (!self) return;
            if (PanelManager* manager = PanelManager::Inst()) manager->OpenPanels(self->panelsToOpen);
        });
    if (!panelsToClose.empty())
        button->onClick().addListener([self] {
            if (!self) return;
            // The manager is looked up at each click, and without one the click does nothing here.
            if (PanelManager* manager = PanelManager::Inst()) manager->ClosePanels(self->panelsToClose);
        });
}

}  // namespace game
