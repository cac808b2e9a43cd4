/*
 * Enters the panel system's components and the menu widgets in the engine's shared type registry,
 * each under a text name equal to its class name.
 */
#include "game/menu/panels/PanelTypes.hpp"

#include "engine/scene/TypeRegistry.hpp"
#include "game/menu/panels/PanelManager.hpp"
#include "game/menu/panels/PopUp.hpp"
#include "game/menu/panels/RectControll.hpp"
#include "game/menu/panels/ToggleSlider.hpp"
#include "game/menu/panels/UIButtonEvent.hpp"
#include "game/menu/panels/UiPanel.hpp"
#include "game/menu/panels/UiPanelAnimator.hpp"
#include "game/menu/panels/UiToggle.hpp"
#include "game/menu/panels/UiToggleGroup.hpp"

namespace game {
void registerPanelTypes() {
    auto& types = engine::TypeRegistry::instance();
    // The template argument picks the class and the string its registered name; the two are not
    // tied, so a rename has to change both to keep them alike.
    types.add<PanelManager>("PanelManager");
    types.add<UiPanelAnimator>("UiPanelAnimator");
    types.add<UiPanel>("UiPanel");
    types.add<UIButtonEvent>("UIButtonEvent");
    types.add<UiToggleGroup>("UiToggleGroup");
    types.add<UiToggle>("UiToggle");
    types.add<ToggleSlider>("ToggleSlider");
    types.add<RectControll>("RectControll");
    types.add<PopUp>("PopUp");
}
}  // namespace game
