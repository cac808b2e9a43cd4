#pragma once

namespace engine {
// Puts the physics area's component types into the type table.
void registerPhysicsTypes();
}  // namespace engine
