#include "engine/platform/EngineTypes.hpp"

#include "engine/audio/AudioTypes.hpp"
#include "engine/physics/PhysicsTypes.hpp"

namespace engine {
void registerEngineTypes() {
    registerAudioTypes();
    registerPhysicsTypes();
}
}  // namespace engine
