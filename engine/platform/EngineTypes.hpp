#pragma once

namespace engine {
// Puts every engine component type into the type table (once per process; calling again is harmless).
void registerEngineTypes();
}  // namespace engine
