#pragma once
// The engine's global random generator. Seedable, so tests and replays are reproducible.
#include <cstdint>

#include "engine/math/Vec2.h"

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform integer in [min, max): max excluded. Returns min when max <= min.
    static int Range(int min, int max);
    // Uniform point in the disc of radius 1.
    static Vec2 InsideUnitCircle();
    static std::uint32_t NextUInt();
};

// Two-dimensional gradient noise with values in [0, 1].
float PerlinNoise(float x, float y);

} // namespace engine
