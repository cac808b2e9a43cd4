#include "engine/platform/EngineTypes.hpp"

#include "engine/audio/AudioTypes.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/render/RenderTypes.hpp"

namespace engine {
void registerEngineTypes() {
    registerAudioTypes();
    registerPhysicsTypes();
    registerRenderTypes();
}
}  // namespace engine
