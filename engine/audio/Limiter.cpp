#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(float ceiling, float releaseSeconds, int sampleRate)
    : _ceiling(std::clamp(std::isfinite(ceiling) ? ceiling : 1.0f, 0.01f, 1.0f)),
      _releaseShare(
          1.0f - std::exp(-1.0f / (std::max(std::isfinite(releaseSeconds) ? releaseSeconds : 0.0f, 0.001f) *
                                   static_cast<float>(std::max(sampleRate, 1))))),
      _window(std::clamp<std::size_t>(static_cast<std::size_t>(std::lround(
                                          kLookAheadSeconds * static_cast<float>(std::max(sampleRate, 1)))),
                                      1, kMaxLookAhead)) {
    _averaged.fill(1.0f);
    _averageSum = static_cast<double>(_window);
}

float Limiter::WindowMinimum(float gain) {
    // Candidates that need no less than the new one can never be the lowest again.
    while (_minimumSize > 0 && _minimumGain[(_minimumFirst + _minimumSize - 1) % kMaxLookAhead] >= gain)
        --_minimumSize;
    const std::size_t back = (_minimumFirst + _minimumSize) % kMaxLookAhead;
    _minimumGain[back] = gain;
    _minimumUntil[back] = _count + _window;
    ++_minimumSize;
    while (_minimumUntil[_minimumFirst] <= _count) {
        _minimumFirst = (_minimumFirst + 1) % kMaxLookAhead;
        --_minimumSize;
    }
    return _minimumGain[_minimumFirst];
}

float Limiter::Released(float gain) {
    // Down at once to what the window needs, back up slowly.
    _released = gain < _released ? gain : _released + (gain - _released) * _releaseShare;
    return _released;
}

float Limiter::Smoothed(float gain) {
    float& slot = _averaged[_count % _window];
    _averageSum += static_cast<double>(gain) - static_cast<double>(slot);
    slot = gain;
    return static_cast<float>(_averageSum / static_cast<double>(_window));
}

float Limiter::Delayed(float sample) {
    const std::size_t latency = Latency();
    if (latency == 0)
        return sample;
    float& slot = _delayed[_count % latency];
    const float out = slot;
    slot = sample;
    return out;
}

float Limiter::Process(float sample) {
    if (!std::isfinite(sample))
        sample = 0.0f;
    const float magnitude = std::fabs(sample);
    _peakIn = std::max(_peakIn, magnitude);
    const float needed = magnitude > _ceiling ? _ceiling / magnitude : 1.0f;
    // Every gain averaged here is at most what the window's samples need, and the window holds
    // the delayed sample throughout, so the average keeps that sample under the ceiling.
    const float gain = Smoothed(Released(WindowMinimum(needed)));
    const float out = Delayed(sample);
    ++_count;
    return std::clamp(out * gain, -_ceiling, _ceiling);
}

} // namespace engine
