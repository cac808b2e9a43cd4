/*
 * Registers the camera, light and mesh renderer components in the shared type table, each under
 * its class name.
 */
#include "engine/render/RenderTypes.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace engine {
void registerRenderTypes() {
    auto& r = TypeRegistry::instance();
    r.add<Camera>("Camera");
    r.add<Light>("Light");
    r.add<MeshRenderer>("MeshRenderer");
}
}  // namespace engine
