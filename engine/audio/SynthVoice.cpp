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

// The shortest rise and fall a sound gets: a note that starts or stops within a few samples
// jumps from silence to full, and a jump is heard as a click whatever the note.
constexpr float kEdgeSeconds = 0.004f;
// A voice taken over by a new sound lets the old one's last value die away over this long,
// so the new sound does not start from a jump either.
constexpr float kTailSeconds = 0.002f;
constexpr float kSilent = 1e-6f;

// 0 to 1 leaving and reaching both ends flat: a straight ramp turns a corner at each end, and
// the corners are heard as a faint tick across the whole spectrum.
float SCurve(float x) {
    return x * x * (3.0f - 2.0f * x);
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
    // A voice still sounding hands its last value to the tail before it starts again.
    const float tail = _active ? _lastOut : 0.0f;
    _patch.attack = std::max(Finite(patch.attack, 0.0f), kEdgeSeconds);
    _patch.decay = std::max(Finite(patch.decay, 0.0f), 0.0f);
    _patch.hold = std::max(Finite(patch.hold, 0.0f), 0.0f);
    _patch.release = std::max(Finite(patch.release, 0.0f), kEdgeSeconds);
    _patch.duty = std::clamp(Finite(patch.duty, 0.5f), 0.0f, 1.0f);
    _rate = static_cast<float>(std::max(sampleRate, 1));
    _follow = 1.0f - std::exp(-1.0f / (kFollowSeconds * _rate));
    _tail = tail;
    _tailFactor = std::exp(-1.0f / (kTailSeconds * _rate));
    _waveTables = &BandLimitedTables::Get();
    _lastOut = 0.0f;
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
    _highpass = {};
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
    _tables = BandLimitedTables::Choose(_step);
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
        return _releaseFrom * SCurve(1.0f - done);
    }
    if (time < p.attack)
        return SCurve(time / p.attack);
    if (time < p.attack + p.decay)
        return 1.0f + (p.sustain - 1.0f) * (time - p.attack) / p.decay;
    return p.sustain;
}

float SynthVoice::Oscillator() {
    _phase += _step;
    const bool wrapped = _phase >= 1.0f;
    if (wrapped)
        _phase -= std::floor(_phase);
    const BandLimitedTables& tables = *_waveTables;
    switch (_patch.wave) {
    case Waveform::Sine:
        return std::sin(kTwoPi * _phase);
    case Waveform::Square: {
        // Two saws a duty apart: high while the phase is under the duty, and its average is
        // zero whatever the duty, so a narrow pulse does not push the mix off the middle.
        float behind = _phase - _patch.duty;
        if (behind < 0.0f)
            behind += 1.0f;
        return tables.Saw(_tables, behind) - tables.Saw(_tables, _phase);
    }
    case Waveform::Triangle:
        return tables.Triangle(_tables, _phase);
    case Waveform::Saw:
        return tables.Saw(_tables, _phase);
    case Waveform::Noise:
        if (wrapped)
            _noiseValue = NextNoise();
        return _noiseValue;
    }
    return 0.0f;
}

float SynthVoice::HighPass(float x) {
    // Two one-pole stages, so the cut falls 12 dB an octave: a hiss meant to sit high does not
    // reach down into the low end as a tick.
    for (HighPassStage& stage : _highpass) {
        const float out = _highpassCoefficient * (stage.out + x - stage.in);
        stage.in = x;
        stage.out = out;
        x = out;
    }
    return x;
}

float SynthVoice::Tail() {
    const float tail = _tail;
    _tail = std::fabs(_tail) > kSilent ? _tail * _tailFactor : 0.0f;
    return tail;
}

float SynthVoice::Emit(float x) {
    _lastOut = x + Tail();
    return _lastOut;
}

float SynthVoice::Next() {
    if (!_active)
        return 0.0f;
    if (_delay > 0) {
        --_delay;
        return Emit(0.0f);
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
    if (_highpassCoefficient > 0.0f)
        x = HighPass(x);
    if (_crushLevels > 0.0f || _crushStep < 1.0f) {
        _crushPhase += _crushStep;
        if (_crushPhase >= 1.0f) {
            _crushPhase -= 1.0f;
            _crushHeld = _crushLevels > 0.0f ? std::round(x * _crushLevels) / _crushLevels : x;
        }
        x = _crushHeld;
    }
    _time += 1.0 / static_cast<double>(_rate);
    return Emit(x * _level * _patch.volume * _volume);
}

} // namespace engine
