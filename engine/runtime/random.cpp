#include "engine/runtime/random.h"

#include "engine/runtime/engine_state.h"

namespace engine {
namespace {

struct State {
    std::uint32_t x, y, z, w;
};

State Seeded(std::uint32_t seed) {
    // Each word from the previous by the multiplier of a 32-bit linear congruential generator,
    // so nearby seeds give unrelated states and none of them is all zero.
    State s{};
    s.x = seed;
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    return s;
}

// The source starts seeded with 0, and again after every engine reset.
struct RandomState {
    State s = Seeded(0);
};

State& Current() {
    return EngineState::Slot<RandomState>().s;
}

std::uint32_t Next() {
    State& s = Current();
    std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    Current() = Seeded(seed);
}

float Random::value() {
    // 23 bits, so every result is exact in a float and 1.0 can come out.
    return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                          static_cast<std::int64_t>(minInclusive));
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(Next() % span));
}

}  // namespace engine
