#include "app/desktop/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

FrameTimes::FrameTimes() : _counts(kBins, 0), _largest(kBins, 0.0) {}

// Bin 0 takes everything below the lowest octave (zero, negative or not a number included);
// the last octave's last bin everything above the highest.
std::size_t FrameTimes::BinOf(double milliseconds) {
    if (!(milliseconds > 0.0))
        return 0;
    int exponent = 0;
    const double mantissa = std::frexp(milliseconds, &exponent); // in [0.5, 1)
    const int octave = exponent - kLowestExponent;
    if (octave < 0)
        return 0;
    if (octave >= kOctaves)
        return kBins - 1;
    const auto step = static_cast<std::size_t>((mantissa - 0.5) * 2.0 * kBinsPerOctave);
    return 1 + static_cast<std::size_t>(octave) * kBinsPerOctave +
           std::min<std::size_t>(step, kBinsPerOctave - 1);
}

void FrameTimes::Add(double milliseconds) {
    const std::size_t bin = BinOf(milliseconds);
    _largest[bin] = _counts[bin] == 0 ? milliseconds : std::max(_largest[bin], milliseconds);
    ++_counts[bin];
    _recent[_count % kRecentCount] = milliseconds;
    _worst = _count == 0 ? milliseconds : std::max(_worst, milliseconds);
    ++_count;
}

double FrameTimes::Percentile(double q) const {
    if (_count == 0)
        return 0.0;
    const double clamped = std::clamp(q, 0.0, 1.0);
    // Nearest rank: the smallest sample with at least the share q of the samples at or below it.
    const auto rank =
        std::max<std::size_t>(static_cast<std::size_t>(std::ceil(clamped * static_cast<double>(_count))), 1);
    std::size_t below = 0;
    for (std::size_t bin = 0; bin < kBins; ++bin) {
        below += _counts[bin];
        if (below >= rank)
            return _largest[bin];
    }
    return _worst;
}

double FrameTimes::RecentMean() const {
    const std::size_t n = std::min(_count, kRecentCount);
    if (n == 0)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        sum += _recent[i];
    return sum / static_cast<double>(n);
}

std::string FrameTimes::Describe() const {
    char text[96];
    std::snprintf(text, sizeof text, "median %.2f ms, 99th percentile %.2f ms, worst %.2f ms", Median(),
                  Percentile(0.99), Worst());
    return text;
}
