/*
 * Checks that reseeding repeats the same values exactly, that random results keep their bounds,
 * and that the noise has no jumps.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using engine::Random;

TEST(Random, SeedReproducesAndRangesHold) {
    Random::Seed(42);
    float first[8];
    for (float& f : first)
        f = Random::Value();
    Random::Seed(42);
    for (float f : first)
        EXPECT_EQ(Random::Value(), f);

    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        int n = Random::Range(3, 7);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 7);
        // The upper bound is exclusive, so 3 and 6 are the extremes that must both turn up.
        sawLow |= n == 3;
        sawHigh |= n == 6;
        engine::Vec2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives its bound back.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Random, PerlinNoiseStaysInUnitRangeAndIsSmooth) {
    float prev = engine::PerlinNoise(0.0f, 0.0f);
    for (int i = 1; i < 2000; ++i) {
        float t = i * 0.01f;
        float n = engine::PerlinNoise(1.5f, t);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        // The first sample was taken at x = 0, not 1.5, so only later neighbours, 0.01 apart in y,
        // are comparable.
        if (i > 1) {
            EXPECT_LT(std::fabs(n - prev), 0.1f);
        }
        prev = n;
    }
}
