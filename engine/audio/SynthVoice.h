#pragma once
// One sounding note of the synthesizer: an oscillator shaped by the patch's envelopes, filters
// and crusher. Renders sample by sample without allocating; the pitch is worked out every few
// samples, which is far finer than any ear follows.
#include <cstdint>

#include <array>

#include "engine/audio/BandLimitedTables.h"
#include "engine/audio/SoundPatch.h"

namespace engine {

class SynthVoice {
public:
    // Starts `patch` at `pitch` (a frequency factor) and `volume`. `seed` fixes the noise, so the
    // same start always sounds the same; `delay` samples of silence come first.
    void Start(const SoundPatch& patch, float pitch, float volume, std::uint32_t seed, int sampleRate,
               bool held, std::uint32_t delay = 0);
    // A held sound follows its pitch and volume smoothly; Release lets it fade out.
    void Set(float pitch, float volume);
    void Release();
    void Stop() { _active = false; }

    // The next sample, before the echo send.
    float Next();
    bool Active() const { return _active; }
    bool Releasing() const { return _releasing; }
    float Echo() const { return _patch.echo; }
    float Level() const { return _level; }

private:
    void UpdatePitch();
    float Envelope();
    float Oscillator();
    float NextNoise();
    float HighPass(float x);
    float Tail();
    float Emit(float x);

    struct HighPassStage {
        float in = 0.0f;
        float out = 0.0f;
    };

    SoundPatch _patch;
    bool _active = false;
    bool _held = false;
    bool _releasing = false;
    float _rate = 44100.0f;
    float _follow = 1.0f; // share of the way to a new pitch or volume gone per sample
    double _time =
        0.0; // seconds since the sound began (after the delay); double, as held sounds run for minutes
    std::uint32_t _delay = 0; // samples still to wait
    float _pitch = 1.0f;      // the caller's factor, smoothed towards _targetPitch
    float _targetPitch = 1.0f;
    float _volume = 1.0f; // smoothed towards _targetVolume
    float _targetVolume = 1.0f;
    float _step = 0.0f;                             // oscillator cycles per sample
    const BandLimitedTables* _waveTables = nullptr; // set at Start
    BandLimitedTables::Choice _tables;              // which harmonics fit under half the rate at _step
    int _controlCountdown = 0;
    float _phase = 0.0f;
    float _releaseStart = 0.0f; // time the release began
    float _releaseFrom = 0.0f;  // envelope level then
    float _level = 0.0f;        // last envelope level
    std::uint32_t _noiseState = 1;
    float _noiseValue = 0.0f;
    float _lowpass = 0.0f; // filter states
    float _lowpassCoefficient = 1.0f;
    std::array<HighPassStage, 2> _highpass{};
    float _highpassCoefficient = 0.0f;
    float _crushHeld = 0.0f;
    float _crushPhase = 1.0f;
    float _crushStep = 1.0f;
    float _crushLevels = 0.0f;
    float _lastOut = 0.0f;    // the last sample given out
    float _tail = 0.0f;       // what is left of the sound this voice played before its start
    float _tailFactor = 0.0f; // how much of the tail is left after each sample
};

} // namespace engine
