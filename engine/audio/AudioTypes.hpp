#pragma once

namespace engine {
// Puts the audio area's component types into the type table.
void registerAudioTypes();
}  // namespace engine
