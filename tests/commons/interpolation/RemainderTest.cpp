#include "commons/interpolation/Remainder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using Thornvale::Commons::Interpolation::Remainder;

// Compared as bits, so a sign of zero or a NaN payload counts too.
void ExpectSameAsFmod(float x, float y) {
    const float expected = std::fmod(x, y);
    const float got = Remainder(x, y);
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(got)) << x << " % " << y;
    } else {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected))
            << x << " % " << y << ": " << got << " vs " << expected;
    }
}

TEST(RemainderTest, MatchesFmodOnEdgeInputs) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float cases[][2] = {
        {0.0f, 1.0f},   {-0.0f, 1.0f},  {2.25f, 1.0f},    {1.0f, 1.0f},     {0.9999999f, 1.0f},
        {3.0f, 0.1f},   {0.3f, 0.1f},   {1e30f, 0.001f},  {5e8f, 0.3f},     {0x1p29f, 1.0f},
        {-2.25f, 1.0f}, {2.25f, -1.0f}, {1.0f, 0.0f},     {inf, 1.0f},      {nan, 1.0f},
        {1.0f, inf},    {1.0f, nan},    {1e-40f, 3e-41f}, {0.001f, 0.001f}, {16777215.0f, 0.15f},
    };
    for (const auto& c : cases)
        ExpectSameAsFmod(c[0], c[1]);
}

// A reference sweep over times and periods of the sizes tweens see, and well beyond them.
TEST(RemainderTest, MatchesFmodOverARandomSweep) {
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> exponent(-12.0f, 24.0f);
    for (int i = 0; i < 200000; ++i) {
        const float x = std::exp2(exponent(random)) * (1.0f + 0.0001f * static_cast<float>(i % 97));
        const float y = std::exp2(exponent(random) * 0.5f - 6.0f);
        ExpectSameAsFmod(x, y);
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace

namespace {

using Thornvale::Commons::Interpolation::Divide;

// The quotient belongs to the remainder: x == q * y + r exactly (a fused multiply-add rounds
// once, so a quotient one off would miss x by y), with q whole and r the fmod remainder. Near whole
// quotients, where the rounded float division lands on the next number, most of all.
TEST(RemainderTest, DivideGivesTheQuotientThatGoesWithTheRemainder) {
    std::mt19937 random(777);
    std::uniform_real_distribution<float> exponent(-10.0f, 10.0f);
    std::uniform_int_distribution<int> whole(1, 1 << 20);
    for (int i = 0; i < 100000; ++i) {
        const float y = std::exp2(exponent(random));
        float x = static_cast<float>(whole(random)) * y; // rounded: a hair either side of a multiple
        if (i % 3 == 1)
            x = std::nextafter(x, 0.0f);
        if (i % 3 == 2)
            x = std::exp2(exponent(random) * 2.0f);
        const auto d = Divide(x, y);
        ASSERT_EQ(d.quotient, std::trunc(d.quotient)) << x << " / " << y;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(d.remainder), std::bit_cast<std::uint32_t>(std::fmod(x, y)))
            << x << " / " << y;
        ASSERT_EQ(std::fma(d.quotient, static_cast<double>(y), static_cast<double>(d.remainder)),
                  static_cast<double>(x))
            << x << " / " << y << " = " << d.quotient << " r " << d.remainder;
    }
    // Beyond the fast path's range (quotients past 2^29) the pair still agrees.
    for (float x : {0x1p40f, 3e12f, 0x1p45f + 0x1p22f}) {
        const auto d = Divide(x, 0.3f);
        EXPECT_EQ(std::fma(d.quotient, static_cast<double>(0.3f), static_cast<double>(d.remainder)),
                  static_cast<double>(x))
            << x;
    }
    // The boundary of a tween of 0.1 s plays: just short of five plays, not five.
    EXPECT_EQ(Divide(0.5f, 0.1f).quotient, 4.0);
    EXPECT_TRUE(std::isnan(Divide(std::numeric_limits<float>::infinity(), 1.0f).quotient));
}

} // namespace
