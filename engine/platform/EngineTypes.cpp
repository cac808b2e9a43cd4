/*
 * Delegates to one registrar per module; no guard here stops a second call, so repeats reach all
 * four again.
 */
#include "engine/platform/EngineTypes.hpp"

#include "engine/audio/AudioTypes.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/ui/UiTypes.hpp"

namespace engine {
void registerEngineTypes() {
    registerAudioTypes();
    registerPhysicsTypes();
    registerRenderTypes();
    registerUiTypes();
}
}  // namespace engine
