#pragma once
// Keeps the mix under a ceiling without clipping: the gain drops at once when a sample would
// pass the ceiling and comes back slowly, so loud moments get quieter instead of distorted.
namespace engine {

class Limiter {
public:
    Limiter(float ceiling, float releaseSeconds, int sampleRate);

    float Process(float sample);
    // Loudest input seen since the last reset, before limiting.
    float PeakIn() const { return _peakIn; }
    void ResetPeak() { _peakIn = 0.0f; }

private:
    float _ceiling;
    float _releaseFactor;
    float _envelope = 0.0f;
    float _peakIn = 0.0f;
};

} // namespace engine
