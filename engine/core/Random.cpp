#include "engine/core/Random.h"

#include <stb/stb_perlin.h>

#include <algorithm>

namespace engine {

namespace {
// xoshiro128** seeded through splitmix64: fast, small state, good statistics.
struct State {
    std::uint32_t s[4];
};

State g_state = {{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u}};

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
} // namespace

void Random::Seed(std::uint64_t seed) {
    std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
    g_state.s[0] = static_cast<std::uint32_t>(a);
    g_state.s[1] = static_cast<std::uint32_t>(a >> 32);
    g_state.s[2] = static_cast<std::uint32_t>(b);
    g_state.s[3] = static_cast<std::uint32_t>(b >> 32) | 1u; // never all zero
}

std::uint32_t Random::NextUInt() {
    std::uint32_t* s = g_state.s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps: 0 and 1 are both reachable, every step is exact in a float.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-shift: unbiased enough for spans far below 2^32.
    const std::uint64_t pick = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f)
            return p;
    }
}

float PerlinNoise(float x, float y) {
    // The z slice is off the integer lattice so that whole-number inputs still vary.
    float n = stb_perlin_noise3(x, y, 0.37f, 0, 0, 0);
    return std::clamp(n * 0.5f + 0.5f, 0.0f, 1.0f);
}

} // namespace engine
