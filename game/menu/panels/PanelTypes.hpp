#pragma once

namespace game {
// The menu panel system and the menu widgets.
void registerPanelTypes();
}  // namespace game
