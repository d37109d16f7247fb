#pragma once

#include <cstdint>

namespace engine {

// The shared pseudo-random source (xorshift128). The same seed gives the same sequence on every
// machine; it starts seeded with 0.
struct Random {
    // In [0, 1], both ends included.
    static float value();
    // In [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // In [min, max], both ends included.
    static float Range(float min, float max);
    static void InitState(std::uint32_t seed);
};

}  // namespace engine
