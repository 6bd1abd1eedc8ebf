#include "app/desktop/FrameTimes.h"

#include <algorithm>

void FrameTimes::Add(double milliseconds) {
    if (_all.size() < kMaxKept) _all.push_back(milliseconds);
    _recent[_count % kRecentCount] = milliseconds;
    ++_count;
}

double FrameTimes::Median() const {
    if (_all.empty()) return 0.0;
    std::vector<double> sorted = _all;
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle;
}

double FrameTimes::RecentMean() const {
    const std::size_t n = std::min(_count, kRecentCount);
    if (n == 0) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) sum += _recent[i];
    return sum / static_cast<double>(n);
}
