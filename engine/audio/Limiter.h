#pragma once
// Keeps the mix under a ceiling without clipping or flattening its peaks. It looks a short
// while ahead: the mix comes out that much later, and the gain has already eased down over
// that time when a loud peak arrives, so the peak is scaled as a whole instead of being cut
// flat at the ceiling. The gain then comes back slowly, so loud moments get quieter instead
// of distorted. Fixed storage: processing allocates nothing.
#include <array>
#include <cstddef>

namespace engine {

class Limiter {
public:
    static constexpr float kLookAheadSeconds = 0.002f;
    static constexpr std::size_t kMaxLookAhead = 256; // samples: enough for 2 ms at 96 kHz

    Limiter(float ceiling, float releaseSeconds, int sampleRate);

    // The sample that went in Latency() calls ago, scaled to stay within the ceiling.
    float Process(float sample);
    // Samples between a sample going in and its coming out.
    std::size_t Latency() const { return _window - 1; }
    float Ceiling() const { return _ceiling; }
    // Loudest input seen since the last reset, before limiting.
    float PeakIn() const { return _peakIn; }
    void ResetPeak() { _peakIn = 0.0f; }

private:
    float WindowMinimum(float gain);
    float Released(float gain);
    float Smoothed(float gain);
    float Delayed(float sample);

    float _ceiling;
    float _releaseShare; // share of the way back to full gain made per sample
    std::size_t _window; // samples looked ahead, the delayed one included
    std::size_t _count = 0;
    std::array<float, kMaxLookAhead> _delayed{};
    // The lowest gain any sample of the window needs: a queue of candidates, each lower than
    // those before it, with the sample count at which it leaves the window.
    std::array<float, kMaxLookAhead> _minimumGain{};
    std::array<std::size_t, kMaxLookAhead> _minimumUntil{};
    std::size_t _minimumFirst = 0;
    std::size_t _minimumSize = 0;
    float _released = 1.0f;
    // The released gain averaged over the window: it eases down over the window's length.
    std::array<float, kMaxLookAhead> _averaged{};
    double _averageSum = 0.0;
    float _peakIn = 0.0f;
};

} // namespace engine
