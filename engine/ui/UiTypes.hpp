#pragma once

namespace engine {
// Puts the interface widgets into the type table, the UI system (canvas fitting, pointer routing) into
// the frame loop and its draws into the render system's frames; calling again is harmless.
void registerUiTypes();
}  // namespace engine
