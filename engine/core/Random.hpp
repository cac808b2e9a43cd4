#pragma once

#include <cstdint>

namespace engine {

// The engine's random numbers, from one generator with a settable seed.
class Random {
public:
    static void initState(std::uint32_t seed);
    // A float between min and max, both included.
    static float range(float min, float max);
    // An int from min (included) to max (excluded); min when max <= min.
    static int range(int min, int max);
    // 0..1, both included.
    static float value();
};

}  // namespace engine
