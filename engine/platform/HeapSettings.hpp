#pragma once

namespace engine {

// How the C library's allocator is set up for the game, before any thread starts.
class HeapSettings {
  public:
    // Every thread that allocates would otherwise get a heap of its own (up to eight a core), each keeping
    // what its thread freed: the renderer's threads and the sound makers share two heaps instead.
    static void apply();
    static constexpr int kHeaps = 2;
};

}  // namespace engine
