#include "game/menu/panels/PanelTypes.hpp"

#include "engine/scene/TypeRegistry.hpp"
#include "game/menu/panels/PanelManager.hpp"
#include "game/menu/panels/UIButtonEvent.hpp"
#include "game/menu/panels/UiPanel.hpp"
#include "game/menu/panels/UiPanelAnimator.hpp"

namespace game {
void registerPanelTypes() {
    auto& types = engine::TypeRegistry::instance();
    types.add<PanelManager>("PanelManager");
    types.add<UiPanelAnimator>("UiPanelAnimator");
    types.add<UiPanel>("UiPanel");
    types.add<UIButtonEvent>("UIButtonEvent");
}
}  // namespace game
