#pragma once
// The handful of numbers a synthesized sound is made from. Plain values only, so a voice keeps
// its own copy and the audio thread never follows a pointer into data the game may replace.
#include <cstdint>

namespace engine {

enum class Waveform : std::uint8_t { Sine, Square, Triangle, Saw, Noise };

struct SoundPatch {
    Waveform wave = Waveform::Sine;
    float frequency = 440.0f; // Hz at pitch 1; for noise, how often a new random value is drawn
    float duty = 0.5f;        // share of a square wave's period spent high
    float volume = 0.5f;      // 0..1

    // Volume envelope, seconds: rise to full, fall to `sustain`, stay there for `hold` (or until
    // released when the sound is held), then fade out over `release`.
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.6f; // level 0..1
    float hold = 0.1f;
    float release = 0.1f;

    // Pitch: a start above the note that falls away (a pluck or a thump), a steady slide, and
    // a vibrato, all in semitones.
    float pitchDrop = 0.0f;        // semitones above the note at the start
    float pitchDropSeconds = 0.0f; // time for the drop to fall to a third
    float slide = 0.0f;            // semitones per second
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;

    // Colour: one-pole filters (0 = open) and a bit crusher (0 bits = off).
    float lowpassHz = 0.0f;
    float highpassHz = 0.0f;
    int crushBits = 0;
    float crushHz = 0.0f; // sample-and-hold rate of the crusher; 0 = every sample

    float echo = 0.0f; // share of the sound sent to the mixer's echo

    // At most this many voices of the same sound at once (0: no limit); a new one takes the
    // place of the oldest, so a hundred clashes at once stay a handful.
    int maxInstances = 0;

    // Seconds the sound lasts when it is not held.
    float Length() const { return attack + decay + hold + release; }
};

} // namespace engine
