/*
 * Samples points along a path of straight segments, from ordinary fractions to degenerate paths
 * and bad input. Refused points and bad indexes are checked through the captured log as well,
 * since Set reports a refusal with a warning and no exception.
 */
#include "commons/miscellaneous/Path.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/LogCapture.h"

using engine::Vec3;
using Thornvale::Commons::Miscellaneous::Path;

namespace {

// An L of a 3-long segment and a 1-long segment: length 4.
const std::vector<Vec3> kL{{0, 0, 0}, {3, 0, 0}, {3, 1, 0}};

TEST(PathTest, GetSamplesByFractionOfTheLength) {
    const Path path(kL);
    EXPECT_FLOAT_EQ(path.Length(), 4.0f);
    struct Case {
        float t;
        Vec3 expected;
    };
    // 0.875 of length 4 is 3.5 along: 3 use up the first segment and 0.5 is left on the second,
    // hence {3, 0.5, 0}. Fractions below 0 or above 1 give the end points.
    const Case cases[] = {
        {0, {0, 0, 0}},         {1, {3, 1, 0}},  {0.5f, {2, 0, 0}}, {0.75f, {3, 0, 0}},
        {0.875f, {3, 0.5f, 0}}, {-2, {0, 0, 0}}, {7, {3, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const Vec3 p = path.Get(c.t);
        EXPECT_NEAR(Vec3::Distance(p, c.expected), 0.0f, 1e-5f);
    }
}

TEST(PathTest, RepeatedPointsAndEmptyPathsGiveNumbers) {
    // Both points coincide, so the length is 0 and dividing by it would give NaN.
    const Path repeated(std::vector<Vec3>{{1, 1, 1}, {1, 1, 1}});
    EXPECT_EQ(repeated.Get(0.5f), (Vec3{1, 1, 1}));
    EXPECT_EQ(Path().Get(0.5f), Vec3::Zero());
}

TEST(PathTest, TooFewPointsAreRefusedAndTheOldPathKept) {
    LogCapture log;
    Path path(kL);
    path.Set(std::vector<Vec3>{{9, 9, 9}});
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Not enough points in path, cannot create path."));
    EXPECT_EQ(path[2], (Vec3{3, 1, 0}));
    EXPECT_FLOAT_EQ(path.Length(), 4.0f);
}

TEST(PathTest, IndexOutsideThePointsWarnsAndThrows) {
    LogCapture log;
    const Path path(kL);
    for (int index : {3, -1}) {
        log.Clear();
        EXPECT_THROW(path[index], std::out_of_range);
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Trying to access a point outside the array."));
    }
}

} // namespace
