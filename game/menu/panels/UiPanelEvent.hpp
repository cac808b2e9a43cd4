#pragma once

#include "engine/scene/SceneEvent.hpp"

namespace game {

class UiPanel;

// Raised with the panel that opened or closed; its calls are set in the scene.
using UiPanelEvent = engine::SceneEvent<UiPanel*>;

}  // namespace game
