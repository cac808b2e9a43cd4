#pragma once

#include "engine/scene/SceneEvent.hpp"

namespace game {

// Raised with the selected index of a UiToggleGroup. Code listens to it; scene files cannot.
using ToggleEvent = engine::SceneEvent<int>;

}  // namespace game
