/*
 * Adds SoundSource to the shared TypeRegistry under that same name.
 */
#include "engine/audio/AudioTypes.hpp"

#include "engine/audio/SoundSource.hpp"

namespace engine {
void registerAudioTypes() { TypeRegistry::instance().add<SoundSource>("SoundSource"); }
}  // namespace engine
