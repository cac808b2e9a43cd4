#include "engine/platform/EngineTypes.hpp"

#include "engine/audio/AudioTypes.hpp"

namespace engine {
void registerEngineTypes() { registerAudioTypes(); }
}  // namespace engine
