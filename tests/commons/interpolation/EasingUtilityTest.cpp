/*
 * Pins the easing curves from several sides. The table test ties each index of the enumeration to
 * its function, and the later tests lean on that because they mostly reach the curves through Get
 * or Evaluate01. Exact and hand-worked points fix the in curves, the mirror test carries them over
 * to the out and in-out curves, and a grid sweep checks end points, finiteness and scaling.
 * Evaluate01 gives an ease's 0-to-1 curve, while the functions themselves take start, end and
 * value.
 */
#include "commons/interpolation/EasingUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using Thornvale::Commons::Interpolation::Ease;
using Thornvale::Commons::Interpolation::EasingUtility;
using Thornvale::Commons::Interpolation::kEaseCount;

// Casts without a range check, so tests can also build values that name no enumerator, such as -1
// or kEaseCount.
Ease EaseAt(int index) {
    return static_cast<Ease>(index);
}

struct Case {
    Ease ease;
    float t;
    float expected;
};

// Every named function sits at its own index of the table.
TEST(EasingUtilityTest, TableHoldsEachFunctionAtItsEaseIndex) {
    // A new ease must be added here at the same position as in the enumeration: a missing last
    // entry is left null and cannot match a real function, and a surplus one does not compile.
    const EasingUtility::Function named[kEaseCount] = {
        &EasingUtility::Linear,         &EasingUtility::Spring,           &EasingUtility::EaseInQuad,
        &EasingUtility::EaseOutQuad,    &EasingUtility::EaseInOutQuad,    &EasingUtility::EaseInCubic,
        &EasingUtility::EaseOutCubic,   &EasingUtility::EaseInOutCubic,   &EasingUtility::EaseInQuart,
        &EasingUtility::EaseOutQuart,   &EasingUtility::EaseInOutQuart,   &EasingUtility::EaseInQuint,
        &EasingUtility::EaseOutQuint,   &EasingUtility::EaseInOutQuint,   &EasingUtility::EaseInSine,
        &EasingUtility::EaseOutSine,    &EasingUtility::EaseInOutSine,    &EasingUtility::EaseInExpo,
        &EasingUtility::EaseOutExpo,    &EasingUtility::EaseInOutExpo,    &EasingUtility::EaseInCirc,
        &EasingUtility::EaseOutCirc,    &EasingUtility::EaseInOutCirc,    &EasingUtility::EaseInBounce,
        &EasingUtility::EaseOutBounce,  &EasingUtility::EaseInOutBounce,  &EasingUtility::EaseInBack,
        &EasingUtility::EaseOutBack,    &EasingUtility::EaseInOutBack,    &EasingUtility::EaseInElastic,
        &EasingUtility::EaseOutElastic, &EasingUtility::EaseInOutElastic,
    };
    for (int i = 0; i < kEaseCount; ++i)
        EXPECT_EQ(EasingUtility::Get(EaseAt(i)), named[i]) << "ease " << i;
    EXPECT_EQ(static_cast<int>(Ease::EaseInOutElastic), kEaseCount - 1);
}

TEST(EasingUtilityTest, GetRejectsAValueOutsideTheEnumeration) {
    // -1 and kEaseCount are the nearest indices outside the table, so an off-by-one in the bound
    // check shows here.
    EXPECT_THROW(EasingUtility::Get(EaseAt(-1)), std::out_of_range);
    EXPECT_THROW(EasingUtility::Get(EaseAt(kEaseCount)), std::out_of_range);
    EXPECT_THROW(EasingUtility::Evaluate01(EaseAt(kEaseCount), 0.5f), std::out_of_range);
}

// Values that must come out bit for bit, because callers compare against them.
TEST(EasingUtilityTest, ExactValues) {
    // The exponential curves miss their ends: the in curve starts at 2^(10 * (0 - 1)) = 2^-10, the
    // out curve stops as far short of 1, and the in-out curve halves both tails to 2^-11. Linear
    // and Spring inputs outside 0..1 give the value at the nearer end.
    const Case cases[] = {
        {Ease::EaseOutBounce, 1.0f, 1.0f},
        {Ease::EaseInBounce, 0.0f, 0.0f},
        {Ease::EaseInExpo, 0.0f, 0x1p-10f},
        {Ease::EaseOutExpo, 1.0f, 1.0f - 0x1p-10f},
        {Ease::EaseInOutExpo, 0.0f, 0x1p-11f},
        {Ease::EaseInOutExpo, 1.0f, 1.0f - 0x1p-11f},
        {Ease::EaseInOutBounce, 0.5f, 0.5f},
        {Ease::Spring, 1.0f, 1.0f},
        {Ease::Linear, -0.5f, 0.0f},
        {Ease::Linear, 1.5f, 1.0f},
        {Ease::Spring, 2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EasingUtility::Evaluate01(c.ease, c.t), c.expected)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(EasingUtilityTest, ElasticEndPointsAreExactForAnyRange) {
    const EasingUtility::Function elastic[] = {&EasingUtility::EaseInElastic, &EasingUtility::EaseOutElastic,
                                               &EasingUtility::EaseInOutElastic};
    const float ranges[][2] = {{0.0f, 1.0f}, {2.0f, -3.0f}, {0.1f, 0.7f}, {-1000.5f, 12.25f}};
    for (auto f : elastic) {
        for (const auto& r : ranges) {
            EXPECT_EQ(f(r[0], r[1], 0.0f), r[0]);
            // Written as the function's own sum because start + (end - start) can differ from end
            // in the last bit, and this comparison is exact.
            EXPECT_EQ(f(r[0], r[1], 1.0f), r[0] + (r[1] - r[0]));
        }
    }
}

// Reference values of the in curves and of the bounce's four parabolas, worked out by hand.
TEST(EasingUtilityTest, ReferenceValues) {
    // The four EaseOutBounce points fall one in each parabola, whose borders are 1/2.75, 2/2.75
    // and 2.5/2.75 (about 0.364, 0.727 and 0.909). So 0.2 gives 7.5625 * 0.2^2 = 0.3025, and 0.8
    // gives 7.5625 * (0.8 - 2.25/2.75)^2 + 0.9375 = 0.94.
    const Case cases[] = {
        {Ease::EaseInQuad, 0.5f, 0.25f},
        {Ease::EaseInCubic, 0.5f, 0.125f},
        {Ease::EaseInQuart, 0.5f, 0.0625f},
        {Ease::EaseInQuint, 0.5f, 0.03125f},
        {Ease::EaseInSine, 0.5f, 0.29289322f},   // 1 - cos(pi/4)
        {Ease::EaseInExpo, 0.5f, 0.03125f},      // 2^-5
        {Ease::EaseInCirc, 0.5f, 0.13397460f},   // 1 - sqrt(0.75)
        {Ease::EaseInBack, 0.5f, -0.0876975f},   // 0.25 * (1.35079 - 1.70158)
        {Ease::EaseInElastic, 0.5f, -0.015625f}, // -2^-5 * sin(30 degrees)
        {Ease::Spring, 0.5f, 1.0510159f},
        {Ease::EaseOutBounce, 0.2f, 0.3025f},
        {Ease::EaseOutBounce, 0.5f, 0.765625f},
        {Ease::EaseOutBounce, 0.8f, 0.94f},
        {Ease::EaseOutBounce, 0.95f, 0.98453125f},
        {Ease::EaseInOutBack, 0.25f, -0.0996818f}, // 0.5 * 0.25 * (3.5949094 * 0.5 - 2.5949094)
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EasingUtility::Evaluate01(c.ease, c.t), c.expected, 2e-6f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

// A power of two keeps i / 64 exact in a float, so the grid hits 0.5 and 1 exactly and 1 - v and 2
// * v add no rounding.
constexpr int kGridSteps = 64;
float GridPoint(int i) {
    return static_cast<float>(i) / kGridSteps;
}

// The out curve is the in curve turned half round, and the in-out curve is the in curve on the
// first half and the out curve on the second: a wrong sign or coefficient breaks one of these.
TEST(EasingUtilityTest, FamiliesAreMirrorsOfTheirInCurve) {
    struct Family {
        const char* name;
        Ease in, out, inOut;
        // False where the in-out curve is not made of the other two, so only the out curve is
        // checked.
        bool inOutFromInAndOut;
    };
    const Family families[] = {
        {"Quad", Ease::EaseInQuad, Ease::EaseOutQuad, Ease::EaseInOutQuad, true},
        {"Cubic", Ease::EaseInCubic, Ease::EaseOutCubic, Ease::EaseInOutCubic, true},
        {"Quart", Ease::EaseInQuart, Ease::EaseOutQuart, Ease::EaseInOutQuart, true},
        {"Quint", Ease::EaseInQuint, Ease::EaseOutQuint, Ease::EaseInOutQuint, true},
        {"Sine", Ease::EaseInSine, Ease::EaseOutSine, Ease::EaseInOutSine, true},
        {"Expo", Ease::EaseInExpo, Ease::EaseOutExpo, Ease::EaseInOutExpo, true},
        {"Circ", Ease::EaseInCirc, Ease::EaseOutCirc, Ease::EaseInOutCirc, true},
        {"Bounce", Ease::EaseInBounce, Ease::EaseOutBounce, Ease::EaseInOutBounce, true},
        {"Elastic", Ease::EaseInElastic, Ease::EaseOutElastic, Ease::EaseInOutElastic, true},
        // The in-out back overshoots by more than the plain back curves, so only the mirror holds.
        {"Back", Ease::EaseInBack, Ease::EaseOutBack, Ease::EaseInOutBack, false},
    };
    for (const Family& f : families) {
        for (int i = 0; i <= kGridSteps; ++i) {
            const float v = GridPoint(i);
            // For Quad at 0.25, out gives 0.4375 and 1 - in(0.75) = 1 - 0.5625 gives the same.
            EXPECT_NEAR(EasingUtility::Evaluate01(f.out, v), 1.0f - EasingUtility::Evaluate01(f.in, 1.0f - v),
                        1e-5f)
                << f.name << " out at " << v;
            if (!f.inOutFromInAndOut)
                continue;
            // Each half is squeezed to half the time and height: Quad at 0.25 gives 0.5 * in(0.5)
            // = 0.125, and at 0.75 it gives 0.5 + 0.5 * out(0.5) = 0.875.
            const float half = v < 0.5f ? 0.5f * EasingUtility::Evaluate01(f.in, 2.0f * v)
                                        : 0.5f + 0.5f * EasingUtility::Evaluate01(f.out, 2.0f * v - 1.0f);
            EXPECT_NEAR(EasingUtility::Evaluate01(f.inOut, v), half, 1e-5f) << f.name << " in-out at " << v;
        }
    }
}

// Every ease over a grid: finite, starting at 0 and ending at 1 (up to the exponential curves'
// 2^-10 tails), and scaling with any start and end as start + (end - start) * curve.
TEST(EasingUtilityTest, EveryEaseSweptOverAGrid) {
    const float ranges[][2] = {{0.0f, 1.0f}, {-2.0f, 3.0f}, {5.0f, 1.0f}};
    for (int e = 0; e < kEaseCount; ++e) {
        const Ease ease = EaseAt(e);
        const auto f = EasingUtility::Get(ease);
        const bool exponential =
            ease == Ease::EaseInExpo || ease == Ease::EaseOutExpo || ease == Ease::EaseInOutExpo;
        // With a tolerance of 0 the other eases must hit 0 and 1 exactly.
        const float endTolerance = exponential ? 0x1p-10f : 0.0f;
        EXPECT_NEAR(f(0.0f, 1.0f, 0.0f), 0.0f, endTolerance) << "ease " << e;
        EXPECT_NEAR(f(0.0f, 1.0f, 1.0f), 1.0f, endTolerance) << "ease " << e;
        for (const auto& r : ranges) {
            const float d = r[1] - r[0];
            for (int i = 0; i <= kGridSteps; ++i) {
                const float v = GridPoint(i);
                const float value = f(r[0], r[1], v);
                ASSERT_TRUE(std::isfinite(value)) << "ease " << e << " at " << v;
                // The tolerance grows with the span as rounding does; fabs keeps it positive for
                // the falling range, where d = -4 gives 5e-5.
                EXPECT_NEAR(value, r[0] + d * EasingUtility::Evaluate01(ease, v),
                            1e-5f * (1.0f + std::fabs(d)))
                    << "ease " << e << " at " << v << " from " << r[0] << " to " << r[1];
            }
        }
    }
}

// Back and elastic leave the range; the sweep above must not be hiding a clamp.
TEST(EasingUtilityTest, OvershootingEasesLeaveTheRange) {
    EXPECT_GT(EasingUtility::Evaluate01(Ease::EaseOutBack, 0.8f), 1.0f);
    EXPECT_LT(EasingUtility::Evaluate01(Ease::EaseInBack, 0.2f), 0.0f);
    EXPECT_GT(EasingUtility::Evaluate01(Ease::EaseOutElastic, 0.2f), 1.0f);
    EXPECT_LT(EasingUtility::Evaluate01(Ease::EaseInOutBack, 0.1f), 0.0f);
    EXPECT_GT(EasingUtility::Evaluate01(Ease::Spring, 0.5f), 1.0f);
    // With u = 1.2 - 1 = 0.2, the curve 1 + u^2 * (2.70158 * u + 1.70158) is about 1.09.
    EXPECT_GT(EasingUtility::EaseOutBack(0.0f, 1.0f, 1.2f), 1.0f); // no clamp of the value either
}

} // namespace
