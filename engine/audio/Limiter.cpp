#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(float ceiling, float releaseSeconds, int sampleRate)
    : _ceiling(std::clamp(ceiling, 0.01f, 1.0f)),
      _releaseFactor(std::exp(
          -1.0f / (std::max(releaseSeconds, 0.001f) * static_cast<float>(std::max(sampleRate, 1))))) {}

float Limiter::Process(float sample) {
    if (!std::isfinite(sample))
        sample = 0.0f;
    const float magnitude = std::fabs(sample);
    _peakIn = std::max(_peakIn, magnitude);
    // The envelope never falls below the sample itself, so sample x ceiling / envelope stays
    // within the ceiling.
    _envelope = std::max(magnitude, _envelope * _releaseFactor);
    if (_envelope <= _ceiling)
        return sample;
    return sample * (_ceiling / _envelope);
}

} // namespace engine
