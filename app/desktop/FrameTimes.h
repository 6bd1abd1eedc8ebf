#pragma once
// Durations of frames (or of parts of them) in milliseconds: the median of the whole run for the
// report at exit, and the mean of the last few for the on-screen display.
#include <cstddef>
#include <vector>

class FrameTimes {
public:
    static constexpr std::size_t kRecentCount = 30;
    // Beyond this many samples only the recent mean keeps moving; the median stays a fair
    // picture of the run without the record growing for ever.
    static constexpr std::size_t kMaxKept = 1 << 20;

    void Add(double milliseconds);
    double Median() const;
    double RecentMean() const;
    std::size_t Count() const { return _count; }

private:
    std::vector<double> _all;
    double _recent[kRecentCount] = {};
    std::size_t _count = 0;
};
