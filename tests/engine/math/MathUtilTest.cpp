#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The short cut must give std::remainder's very float everywhere a turn can lead: in range, at
// the half turns (which remainder keeps), beyond one and several turns, signed zeros and the
// values that are not numbers.
TEST(MathUtilTest, WrapDegreesIsTheLibrarysRemainderBitForBit) {
    const auto same = [](float degrees) {
        const float want = std::remainder(degrees, 360.0f);
        const float got = engine::WrapDegrees(degrees);
        if (std::isnan(want))
            EXPECT_TRUE(std::isnan(got)) << degrees;
        else
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want)) << degrees;
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (float d : {0.0f, -0.0f, 180.0f, -180.0f, std::nextafter(180.0f, inf), std::nextafter(-180.0f, -inf),
                    359.99997f, -359.99997f, 360.0f, 540.0f, -540.0f, 720.0f, 1e7f, inf, -inf,
                    std::numeric_limits<float>::quiet_NaN()})
        same(d);
    for (int i = -80000; i <= 80000; ++i)
        same(static_cast<float>(i) * 0.0137f);
}

} // namespace
