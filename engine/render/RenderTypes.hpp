#pragma once

namespace engine {
// Puts the rendering area's component types into the type table.
void registerRenderTypes();
}  // namespace engine
