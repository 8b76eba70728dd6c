#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Seedable uniform random numbers shared by the game; a seed makes a run repeat exactly.
namespace Random {
void Seed(std::uint32_t seed);
float Range(float minInclusive, float maxInclusive);
// A whole number in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
std::mt19937& Engine();
}  // namespace Random

}  // namespace engine
