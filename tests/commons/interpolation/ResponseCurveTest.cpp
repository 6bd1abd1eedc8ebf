/*
 * Checks that a curve built from unsorted time and value keys interpolates linearly between
 * neighbours and holds its end values outside them.
 */
#include "commons/interpolation/ResponseCurve.h"

#include <gtest/gtest.h>

namespace {

using Thornvale::Commons::Interpolation::ResponseCurve;

TEST(ResponseCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
    // Listed out of order on purpose, with a step at 0.5.
    const ResponseCurve curve{{1.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.5f, 3.0f}};
    struct Case {
        float time, expected;
    };
    // 0.25 is halfway from 0 to 1, hence 0.5. At the step the key listed later wins, hence 3.
    const Case cases[] = {
        {-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 3.0f}, {0.75f, 1.5f}, {1.0f, 0.0f}, {2.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.expected) << c.time;
}

TEST(ResponseCurveTest, DegenerateCurves) {
    EXPECT_EQ(ResponseCurve{}.Evaluate(0.5f), 0.0f);
    const ResponseCurve flat{{0.3f, 7.0f}};
    EXPECT_EQ(flat.Evaluate(0.0f), 7.0f);
    EXPECT_EQ(flat.Evaluate(1.0f), 7.0f);
}

} // namespace
