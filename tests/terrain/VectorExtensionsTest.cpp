/*
 * Checks the conversions between float vectors and Clipper integer points, the range checks that
 * guard them, and the point-to-line distance. Float coordinates are multiplied by 100000 on the
 * way in and divided by it on the way back, so 1.5 becomes 150000. Most expectations are exact,
 * which pins the rounding as well as the scale.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "terrain/VectorExtensions.h"

using ClipperLib::IntPoint;
using engine::Vec2;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

TEST(VectorExtensionsTest, ToIntPointTruncatesTowardZeroInSinglePrecision) {
    // The tiny inputs tell truncation from its alternatives: -0.000004 scales to -0.4, which floor
    // would turn into -1, and 0.000019 scales to 1.9, which rounding would turn into 2.
    struct Case {
        Vec2 in;
        IntPoint out;
    } cases[] = {
        {{-0.000004f, 0.000019f}, {0, 1}},
        {{1.5f, -2.25f}, {150000, -225000}},
        {{-0.0000099f, 0.0000099f}, {0, 0}},
        // 0.7f * 100000 in single precision is 69999.99...; truncation gives 69999, not 70000.
        {{0.7f, 3.0f}, {static_cast<ClipperLib::cInt>(0.7f * 100000.0f), 300000}},
    };
    for (const Case& c : cases) {
        const IntPoint p = VectorExtensions::ToIntPoint(c.in);
        EXPECT_EQ(p.X, c.out.X) << c.in.x;
        EXPECT_EQ(p.Y, c.out.Y) << c.in.y;
    }
}

TEST(VectorExtensionsTest, ToIntPointSaturatesInsteadOfUndefinedConversion) {
    // Casting NaN or an out-of-range float to an integer is undefined in C++, so these results
    // need explicit handling before the cast.
    const IntPoint p = VectorExtensions::ToIntPoint({kNaN, 1e30f});
    EXPECT_EQ(p.X, 0);
    EXPECT_EQ(p.Y, std::numeric_limits<ClipperLib::cInt>::max());
    EXPECT_EQ(VectorExtensions::ToIntPoint({-kInf, 0}).X, std::numeric_limits<ClipperLib::cInt>::min());
}

TEST(VectorExtensionsTest, BackConversionsDivideInSinglePrecision) {
    const IntPoint p{-250000, 100001};
    EXPECT_EQ(VectorExtensions::ToVector2(p), Vec2(-2.5f, 100001.0f / 100000.0f));
    const engine::Vec3 v = VectorExtensions::ToVector3(p);
    EXPECT_EQ(v.x, -2.5f);
    EXPECT_EQ(v.z, 0.0f);
    EXPECT_EQ(VectorExtensions::ToVector3f({1, 2}).z, 0.0f);
}

TEST(VectorExtensionsTest, RangeCheckRefusesNonFiniteAndHugeCoordinates) {
    const float max = VectorExtensions::MaxCoordinate;
    struct Case {
        Vec2 p;
        bool inRange;
    } cases[] = {{{0, 0}, true},      {{max, -max}, true},       {{kNaN, 0}, false},  {{0, kInf}, false},
                 {{-kInf, 0}, false}, {{max * 1.01f, 0}, false}, {{0, -1e30f}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(VectorExtensions::IsInRange(c.p), c.inRange) << c.p.x << "," << c.p.y;
    // The largest accepted float must still pass the integer overload after scaling, so the two
    // limits have to agree.
    EXPECT_TRUE(VectorExtensions::IsInRange(VectorExtensions::ToIntPoint({max, -max})));
    EXPECT_FALSE(VectorExtensions::IsInRange(IntPoint{ClipperLib::loRange + 1, 0}));
}

TEST(VectorExtensionsTest, LineMeasuresDistanceInFixedPointUnits) {
    const VectorExtensions::Line line({0, 0}, {300000, 0});
    EXPECT_FLOAT_EQ(line.GetDistance({150000, 1000}), 1000.0f);
    // This point lies beyond the segment's start, yet the result is 250, the distance to the
    // infinite line, and is positive below it.
    EXPECT_FLOAT_EQ(line.GetDistance({-50000, -250}), 250.0f);
    EXPECT_EQ(line.angle, 0.0f);

    const VectorExtensions::Line diagonal({100000, 100000}, {200000, 200000});
    EXPECT_NEAR(diagonal.GetDistance({100000, 200000}), 100000.0f / std::sqrt(2.0f), 0.5f);
}

TEST(VectorExtensionsTest, LineThroughOnePointGivesDistancesThatAreNeverGreater) {
    const VectorExtensions::Line line({5, 5}, {5, 5});
    const float d = line.GetDistance({100, 100});
    EXPECT_TRUE(std::isnan(d));
    // Comparisons with NaN are false, so a "distance > tolerance" test never fires for a
    // zero-length line.
    EXPECT_FALSE(d > 0.0f);
}

} // namespace
