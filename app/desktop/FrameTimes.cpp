#include "app/desktop/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void FrameTimes::Add(double milliseconds) {
    if (_all.size() < kMaxKept) _all.push_back(milliseconds);
    _recent[_count % kRecentCount] = milliseconds;
    _worst = _count == 0 ? milliseconds : std::max(_worst, milliseconds);
    ++_count;
}

double FrameTimes::Percentile(double q) const {
    if (_all.empty()) return 0.0;
    std::vector<double> sorted = _all;
    const double clamped = std::clamp(q, 0.0, 1.0);
    // Nearest rank: the smallest sample with at least the share q of the samples at or below it.
    const auto rank = static_cast<std::size_t>(std::ceil(clamped * static_cast<double>(sorted.size())));
    const auto at = sorted.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(rank, 1) - 1);
    std::nth_element(sorted.begin(), at, sorted.end());
    return *at;
}

double FrameTimes::RecentMean() const {
    const std::size_t n = std::min(_count, kRecentCount);
    if (n == 0) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) sum += _recent[i];
    return sum / static_cast<double>(n);
}

std::string FrameTimes::Describe() const {
    char text[96];
    std::snprintf(text, sizeof text, "median %.2f ms, 99th percentile %.2f ms, worst %.2f ms", Median(), Percentile(0.99),
                  Worst());
    return text;
}
