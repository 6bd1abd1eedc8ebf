#pragma once
// Durations of frames (or of parts of them) in milliseconds: the median, the 99th percentile and
// the worst of the whole run for the report at exit, and the mean of the last few for the
// on-screen display. A hitch hides in a median; the percentile and the worst show it.
#include <cstddef>
#include <string>
#include <vector>

class FrameTimes {
public:
    static constexpr std::size_t kRecentCount = 30;
    // Beyond this many samples only the recent mean and the worst keep moving; the median and
    // the percentile stay a fair picture of the run without the record growing for ever.
    static constexpr std::size_t kMaxKept = 1 << 20;

    void Add(double milliseconds);
    double Median() const { return Percentile(0.5); }
    // The sample below which the share `q` (0 to 1) of the kept samples lie: the nearest rank.
    double Percentile(double q) const;
    double Worst() const { return _worst; }
    double RecentMean() const;
    std::size_t Count() const { return _count; }
    // "median 0.31 ms, 99th percentile 0.80 ms, worst 2.10 ms"
    std::string Describe() const;

private:
    std::vector<double> _all;
    double _recent[kRecentCount] = {};
    double _worst = 0.0;
    std::size_t _count = 0;
};
