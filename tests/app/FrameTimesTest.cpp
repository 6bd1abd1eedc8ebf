#include "app/desktop/FrameTimes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "support/AllocationCounter.h"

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
        for (double ms : c.samples)
            times.Add(ms);
        EXPECT_DOUBLE_EQ(times.Median(), c.median) << c.samples.size() << " samples";
        EXPECT_DOUBLE_EQ(times.Percentile(0.99), c.p99) << c.samples.size() << " samples";
        EXPECT_DOUBLE_EQ(times.Worst(), c.worst) << c.samples.size() << " samples";
        EXPECT_EQ(times.Count(), c.samples.size());
    }
}

// A long run (over a million frames) costs no memory as it goes, and keeps its worst frame.
TEST(FrameTimes, ALongRunAllocatesNothingAndKeepsItsWorstFrame) {
    FrameTimes times;
    const auto before = AllocationCounter::Count();
    for (std::size_t i = 0; i < (std::size_t{1} << 20); ++i)
        times.Add(1.0);
    times.Add(30.0);
    EXPECT_EQ(AllocationCounter::Count(), before);
    EXPECT_DOUBLE_EQ(times.Worst(), 30.0);
    EXPECT_EQ(times.Describe(), "median 1.00 ms, 99th percentile 1.00 ms, worst 30.00 ms");
}

// Against the exact nearest rank of every sample: never below it, at most 0.4 % above, over
// frame times as they come (a spread of everyday frames with rare hitches) and at the ends of
// the range (below a microsecond, stalls of up to a minute).
TEST(FrameTimes, PercentilesStayWithinABinOfTheExactRank) {
    struct Case {
        const char* name;
        double low, high, hitchEvery, hitch;
    };
    const Case cases[] = {
        {"steady play", 0.05, 0.6, 97, 3.5},
        {"slow machine", 4.0, 16.0, 31, 60.0},
        {"tiny", 0.0, 0.0005, 0, 0.0},
        {"stalls", 900.0, 60000.0, 0, 0.0},
    };
    for (const Case& c : cases) {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> spread(c.low, c.high);
        FrameTimes times;
        std::vector<double> all;
        for (int i = 0; i < 5000; ++i) {
            const double ms =
                c.hitchEvery > 0 && i % static_cast<int>(c.hitchEvery) == 0 ? c.hitch : spread(random);
            times.Add(ms);
            all.push_back(ms);
        }
        std::sort(all.begin(), all.end());
        for (double q : {0.5, 0.9, 0.99, 1.0}) {
            const double exact = all[static_cast<std::size_t>(std::ceil(q * all.size())) - 1];
            const double given = times.Percentile(q);
            EXPECT_GE(given, exact) << c.name << " q " << q;
            EXPECT_LE(given, std::max(exact * 1.004, 0.001)) << c.name << " q " << q;
        }
        EXPECT_DOUBLE_EQ(times.Worst(), all.back()) << c.name;
    }
}
