/*
 * Draws from one shared generator with a fixed initial seed, so the same calls in the same order
 * repeat their results.
 */
#include "engine/core/Random.h"

namespace engine::Random {

std::mt19937& Engine() {
    static std::mt19937 engine(5489u);
    return engine;
}

void Seed(std::uint32_t seed) { Engine().seed(seed); }

float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Engine());
}

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes both ends, hence the minus 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

}  // namespace engine::Random
