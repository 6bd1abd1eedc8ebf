#pragma once
// Durations of frames (or of parts of them) in milliseconds: the median, the 99th percentile and
// the worst of the whole run for the report at exit, and the mean of the last few for the
// on-screen display. A hitch hides in a median; the percentile and the worst show it.
//
// The run is kept in a fixed histogram, so a run of any length costs the same memory (about
// 80 KB a series) and adding a sample never allocates. Bins are a 256th of an octave wide from
// one microsecond to a minute; each remembers the largest sample it took, and a percentile is
// that sample of the bin its rank falls in: exact when the bin's samples are alike, otherwise
// at most 0.4 % above the sample an exact record would give. The worst is always exact.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FrameTimes {
public:
    static constexpr std::size_t kRecentCount = 30;

    FrameTimes();

    void Add(double milliseconds);
    double Median() const { return Percentile(0.5); }
    // The sample below which the share `q` (0 to 1) of the samples lie: the nearest rank.
    double Percentile(double q) const;
    double Worst() const { return _worst; }
    double RecentMean() const;
    std::size_t Count() const { return _count; }
    // "median 0.31 ms, 99th percentile 0.80 ms, worst 2.10 ms"
    std::string Describe() const;

private:
    static constexpr int kBinsPerOctave = 256;
    static constexpr int kLowestExponent = -9; // 2^-10 ms, about one microsecond
    static constexpr int kOctaves = 26;        // up to 2^16 ms, about a minute
    // The octaves, and one bin below them all.
    static constexpr std::size_t kBins = std::size_t{kOctaves} * kBinsPerOctave + 1;
    static std::size_t BinOf(double milliseconds);

    std::vector<std::uint32_t> _counts; // per bin
    std::vector<double> _largest;       // per bin: the largest sample it took
    double _recent[kRecentCount] = {};
    double _worst = 0.0;
    std::size_t _count = 0;
};
