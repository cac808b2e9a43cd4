#include "engine/core/Random.hpp"

#include <random>

namespace engine {

namespace {
std::mt19937& generator() {
    static std::mt19937 g(std::random_device{}());
    return g;
}
}  // namespace

void Random::initState(std::uint32_t seed) { generator().seed(seed); }

float Random::value() {
    // 24 random bits over 2^24 - 1, so that both ends can come out.
    std::uint32_t bits = generator()() >> 8;
    return float(bits) / float((1u << 24) - 1);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(generator());
}

}  // namespace engine
