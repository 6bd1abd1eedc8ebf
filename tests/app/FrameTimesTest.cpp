#include "app/desktop/FrameTimes.h"

#include <gtest/gtest.h>

#include <vector>

// A hitch hides in the median: the percentile and the worst must show it, in any sample order.
TEST(FrameTimes, MedianPercentileAndWorstOfARun) {
    struct Case {
        std::vector<double> samples;
        double median, p99, worst;
    };
    std::vector<double> hundredWithAHitch(99, 1.0);
    hundredWithAHitch.insert(hundredWithAHitch.begin() + 40, 25.0);
    // Three in two hundred: the two worst lie beyond the 99th percentile, the third is it.
    std::vector<double> twoHundredWithThreeHitches(197, 0.5);
    twoHundredWithThreeHitches.push_back(9.0);
    twoHundredWithThreeHitches.insert(twoHundredWithThreeHitches.begin(), 7.0);
    twoHundredWithThreeHitches.insert(twoHundredWithThreeHitches.begin() + 100, 8.0);
    const Case cases[] = {
        {{}, 0.0, 0.0, 0.0},
        {{3.0}, 3.0, 3.0, 3.0},
        {{4.0, 1.0, 3.0, 2.0}, 2.0, 4.0, 4.0},
        {hundredWithAHitch, 1.0, 1.0, 25.0},
        {twoHundredWithThreeHitches, 0.5, 7.0, 9.0},
    };
    for (const Case& c : cases) {
        FrameTimes times;
        for (double ms : c.samples) times.Add(ms);
        EXPECT_DOUBLE_EQ(times.Median(), c.median) << c.samples.size() << " samples";
        EXPECT_DOUBLE_EQ(times.Percentile(0.99), c.p99) << c.samples.size() << " samples";
        EXPECT_DOUBLE_EQ(times.Worst(), c.worst) << c.samples.size() << " samples";
        EXPECT_EQ(times.Count(), c.samples.size());
    }
}

TEST(FrameTimes, TheWorstFrameIsKeptPastTheRecordsLimit) {
    FrameTimes times;
    for (std::size_t i = 0; i < FrameTimes::kMaxKept; ++i) times.Add(1.0);
    times.Add(30.0);
    EXPECT_DOUBLE_EQ(times.Worst(), 30.0);
    EXPECT_EQ(times.Describe(), "median 1.00 ms, 99th percentile 1.00 ms, worst 30.00 ms");
}
