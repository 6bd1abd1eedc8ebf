#include "engine/audio/SynthVoice.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr int kControlPeriod = 16; // samples between pitch updates
// How quickly a held sound follows a new pitch or volume: within about 10 ms, quick enough to
// track a finger and slow enough not to click.
constexpr float kFollowSeconds = 0.01f;

// The step of a square or saw wave smoothed over one sample either side, so the wave's corners do
// not fold back as whistles (aliasing) at high notes. `t` is the phase, `dt` the step per sample.
float PolyBlep(float t, float dt) {
    if (dt <= 0.0f)
        return 0.0f;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float OnePoleCoefficient(float hertz, float rate) {
    if (!(hertz > 0.0f))
        return 1.0f;
    return 1.0f - std::exp(-kTwoPi * std::min(hertz, rate * 0.49f) / rate);
}

float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
} // namespace

void SynthVoice::Start(const SoundPatch& patch, float pitch, float volume, std::uint32_t seed, int sampleRate,
                       bool held, std::uint32_t delay) {
    _patch = patch;
    _patch.attack = std::max(Finite(patch.attack, 0.0f), 0.0f);
    _patch.decay = std::max(Finite(patch.decay, 0.0f), 0.0f);
    _patch.hold = std::max(Finite(patch.hold, 0.0f), 0.0f);
    _patch.release = std::max(Finite(patch.release, 0.0f), 0.001f);
    _rate = static_cast<float>(std::max(sampleRate, 1));
    _follow = 1.0f - std::exp(-1.0f / (kFollowSeconds * _rate));
    _active = true;
    _held = held;
    _releasing = false;
    _time = 0.0;
    _delay = delay;
    _pitch = _targetPitch = std::max(Finite(pitch, 1.0f), 0.0f);
    _volume = _targetVolume = std::clamp(Finite(volume, 0.0f), 0.0f, 1.0f);
    _controlCountdown = 0;
    _phase = 0.0f;
    _level = 0.0f;
    _noiseState = seed * 2654435761u + 1u;
    if (_noiseState == 0)
        _noiseState = 1;
    _noiseValue = NextNoise();
    _lowpass = 0.0f;
    _lowpassCoefficient = OnePoleCoefficient(patch.lowpassHz, _rate);
    _highpassIn = _highpassOut = 0.0f;
    _highpassCoefficient =
        patch.highpassHz > 0.0f ? 1.0f - OnePoleCoefficient(patch.highpassHz, _rate) : 0.0f;
    _crushLevels =
        patch.crushBits > 0 ? std::exp2(static_cast<float>(std::min(patch.crushBits, 16) - 1)) : 0.0f;
    _crushStep = patch.crushHz > 0.0f ? std::min(patch.crushHz / _rate, 1.0f) : 1.0f;
    _crushPhase = 1.0f;
    _crushHeld = 0.0f;
}

void SynthVoice::Set(float pitch, float volume) {
    if (std::isfinite(pitch) && pitch >= 0.0f)
        _targetPitch = pitch;
    if (std::isfinite(volume))
        _targetVolume = std::clamp(volume, 0.0f, 1.0f);
}

void SynthVoice::Release() {
    if (!_active || _releasing)
        return;
    _releasing = true;
    _releaseStart = static_cast<float>(_time);
    _releaseFrom = _level;
}

float SynthVoice::NextNoise() {
    // xorshift32: cheap, and the same seed gives the same hiss.
    _noiseState ^= _noiseState << 13;
    _noiseState ^= _noiseState >> 17;
    _noiseState ^= _noiseState << 5;
    return static_cast<float>(_noiseState) * (2.0f / 4294967295.0f) - 1.0f;
}

void SynthVoice::UpdatePitch() {
    const float time = static_cast<float>(_time);
    float semitones = _patch.slide * time;
    if (_patch.pitchDrop != 0.0f && _patch.pitchDropSeconds > 0.0f)
        semitones += _patch.pitchDrop * std::exp(-time / _patch.pitchDropSeconds);
    if (_patch.vibratoHz > 0.0f)
        semitones += _patch.vibratoSemitones * std::sin(kTwoPi * _patch.vibratoHz * time);
    semitones = std::clamp(semitones, -96.0f, 96.0f);
    const float hertz = _patch.frequency * _pitch * std::exp2(semitones / 12.0f);
    _step = std::clamp(Finite(hertz, 0.0f) / _rate, 0.0f, 1.0f);
}

float SynthVoice::Envelope() {
    const SoundPatch& p = _patch;
    const float time = static_cast<float>(_time);
    if (!_releasing && !_held && time >= p.attack + p.decay + p.hold) {
        _releasing = true;
        _releaseStart = time;
        _releaseFrom = _level;
    }
    if (_releasing) {
        const float done = (time - _releaseStart) / p.release;
        if (done >= 1.0f) {
            _active = false;
            return 0.0f;
        }
        return _releaseFrom * (1.0f - done);
    }
    if (time < p.attack)
        return time / p.attack;
    if (time < p.attack + p.decay)
        return 1.0f + (p.sustain - 1.0f) * (time - p.attack) / p.decay;
    return p.sustain;
}

float SynthVoice::Oscillator() {
    _phase += _step;
    const bool wrapped = _phase >= 1.0f;
    if (wrapped)
        _phase -= std::floor(_phase);
    switch (_patch.wave) {
    case Waveform::Sine:
        return std::sin(kTwoPi * _phase);
    case Waveform::Square: {
        float falling = _phase + 1.0f - _patch.duty;
        if (falling >= 1.0f)
            falling -= 1.0f;
        return (_phase < _patch.duty ? 1.0f : -1.0f) + PolyBlep(_phase, _step) - PolyBlep(falling, _step);
    }
    case Waveform::Triangle:
        return 4.0f * std::fabs(_phase - 0.5f) - 1.0f;
    case Waveform::Saw:
        return 2.0f * _phase - 1.0f - PolyBlep(_phase, _step);
    case Waveform::Noise:
        if (wrapped)
            _noiseValue = NextNoise();
        return _noiseValue;
    }
    return 0.0f;
}

float SynthVoice::Next() {
    if (!_active)
        return 0.0f;
    if (_delay > 0) {
        --_delay;
        return 0.0f;
    }
    _volume += (_targetVolume - _volume) * _follow;
    if (_controlCountdown-- <= 0) {
        _controlCountdown = kControlPeriod - 1;
        _pitch += (_targetPitch - _pitch) * std::min(_follow * kControlPeriod, 1.0f);
        UpdatePitch();
    }
    _level = Envelope();
    if (!_active)
        return 0.0f;
    float x = Oscillator();
    _lowpass += (x - _lowpass) * _lowpassCoefficient;
    x = _lowpass;
    if (_highpassCoefficient > 0.0f) {
        // One-pole high pass: what the signal changed by, leaking away.
        const float out = _highpassCoefficient * (_highpassOut + x - _highpassIn);
        _highpassIn = x;
        _highpassOut = out;
        x = out;
    }
    if (_crushLevels > 0.0f || _crushStep < 1.0f) {
        _crushPhase += _crushStep;
        if (_crushPhase >= 1.0f) {
            _crushPhase -= 1.0f;
            _crushHeld = _crushLevels > 0.0f ? std::round(x * _crushLevels) / _crushLevels : x;
        }
        x = _crushHeld;
    }
    _time += 1.0 / static_cast<double>(_rate);
    return x * _level * _patch.volume * _volume;
}

} // namespace engine
