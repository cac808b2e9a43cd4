/*
 * Caps glibc malloc at kHeaps arenas, which further threads then share.
 */
#include "engine/platform/HeapSettings.hpp"

#include <malloc.h>

namespace engine {

void HeapSettings::apply() {
    mallopt(M_ARENA_MAX, kHeaps);
}

}  // namespace engine
