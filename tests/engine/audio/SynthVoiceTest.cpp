// What a synthesized voice sounds like sample by sample: notes start and end without a jump
// (a click), harmonics above half the output rate are left out instead of folding back below it
// (aliasing), and every waveform swings about zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "engine/audio/SynthVoice.h"

namespace {

using engine::SoundPatch;
using engine::SynthVoice;
using engine::Waveform;

constexpr double kPi = 3.14159265358979323846;

SoundPatch Tone(Waveform wave, float hertz, float duty = 0.5f) {
    SoundPatch p;
    p.wave = wave;
    p.frequency = hertz;
    p.duty = duty;
    p.volume = 0.5f;
    p.attack = 0.0f;
    p.decay = 0.0f;
    p.sustain = 1.0f;
    p.hold = 0.2f;
    p.release = 0.0f;
    return p;
}

std::vector<float> Render(SynthVoice& voice, std::size_t count) {
    std::vector<float> out(count);
    for (float& x : out)
        x = voice.Next();
    return out;
}

float LargestStep(const std::vector<float>& x, std::size_t from, std::size_t to) {
    float largest = 0.0f;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to && i < x.size(); ++i)
        largest = std::max(largest, std::fabs(x[i] - x[i - 1]));
    return largest;
}

// In-place radix-2 transform; `x.size()` is a power of two.
void Fft(std::vector<std::complex<double>>& x) {
    const std::size_t n = x.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> turn = std::polar(1.0, -2.0 * kPi / static_cast<double>(length));
        for (std::size_t i = 0; i < n; i += length) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < length / 2; ++k, w *= turn) {
                const std::complex<double> a = x[i + k], b = x[i + k + length / 2] * w;
                x[i + k] = a + b;
                x[i + k + length / 2] = a - b;
            }
        }
    }
}

// Share of a steady tone's energy (in dB) that lies away from its own harmonics: what folded
// back from above half the rate. A four-term Blackman-Harris window keeps each harmonic's energy
// within a few bins (its side lobes lie 92 dB down).
double FoldedBackDecibels(const std::vector<float>& tone, double hertz, int rate) {
    const std::size_t n = tone.size();
    std::vector<std::complex<double>> bins(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double a = 2.0 * kPi * static_cast<double>(i) / static_cast<double>(n);
        bins[i] = tone[i] *
                  (0.35875 - 0.48829 * std::cos(a) + 0.14128 * std::cos(2 * a) - 0.01168 * std::cos(3 * a));
    }
    Fft(bins);
    const double binHertz = static_cast<double>(rate) / static_cast<double>(n);
    double total = 0.0, folded = 0.0;
    for (std::size_t k = 1; k < n / 2; ++k) {
        const double energy = std::norm(bins[k]);
        const double hz = static_cast<double>(k) * binHertz;
        const double harmonic = std::round(hz / hertz) * hertz;
        total += energy;
        if (std::fabs(hz - harmonic) > 6.0 * binHertz)
            folded += energy;
    }
    return 10.0 * std::log10(std::max(folded, 1e-30) / total);
}

} // namespace

TEST(SynthVoice, NotesStartAndEndWithoutAJump) {
    // Each tone with no attack and no release of its own: the voice still must not jump. A jump
    // is a step larger than the tone makes anyway while it sounds, plus a hundredth of its volume.
    struct Case {
        Waveform wave;
        float hertz;
        float duty;
    };
    const Case cases[] = {{Waveform::Triangle, 110.0f, 0.5f},
                          {Waveform::Square, 220.0f, 0.25f},
                          {Waveform::Saw, 82.0f, 0.5f},
                          {Waveform::Sine, 440.0f, 0.5f},
                          {Waveform::Square, 523.0f, 0.5f}};
    constexpr int kRate = 44100;
    for (const Case c : cases) {
        SynthVoice voice;
        voice.Start(Tone(c.wave, c.hertz, c.duty), 1.0f, 1.0f, 1, kRate, false);
        const std::vector<float> out = Render(voice, 11025); // the note lasts about 0.2 s
        const float steady = LargestStep(out, 2205, 6615);
        const float allowed = steady + 0.005f;
        EXPECT_LE(std::fabs(out[0]), 0.005f) << "starts from silence, wave " << static_cast<int>(c.wave);
        EXPECT_LE(LargestStep(out, 0, 441), allowed) << "start, wave " << static_cast<int>(c.wave);
        EXPECT_LE(LargestStep(out, 8000, out.size()), allowed) << "end, wave " << static_cast<int>(c.wave);
        EXPECT_FALSE(voice.Active());
    }

    // A voice taken over while it sounds (a sound with a voice limit, a busy music track) lets
    // the old sound die away instead of dropping it to silence in one sample.
    SynthVoice voice;
    SoundPatch low = Tone(Waveform::Triangle, 110.0f);
    voice.Start(low, 1.0f, 1.0f, 1, kRate, true);
    std::vector<float> before = Render(voice, 2506); // six and a quarter cycles: at the top
    const float steady = LargestStep(before, 441, before.size());
    ASSERT_GT(std::fabs(before.back()), 0.4f);
    voice.Start(Tone(Waveform::Square, 660.0f, 0.25f), 1.0f, 1.0f, 2, kRate, false, 100);
    std::vector<float> after = Render(voice, 100); // the new note waits: only the old one's tail
    after.insert(after.begin(), before.back());
    EXPECT_LE(LargestStep(after, 0, after.size()), steady + 0.01f);
}

TEST(SynthVoice, HarmonicsAboveHalfTheRateDoNotFoldBack) {
    struct Case {
        Waveform wave;
        float hertz;
        float duty;
        int rate;
    };
    // High notes with a vibrato-free pitch, where a plain wave's corners fold back the most.
    const Case cases[] = {
        {Waveform::Square, 1567.98f, 0.25f, 44100}, {Waveform::Square, 1567.98f, 0.5f, 48000},
        {Waveform::Saw, 2349.32f, 0.5f, 44100},     {Waveform::Saw, 3135.96f, 0.5f, 48000},
        {Waveform::Triangle, 3520.0f, 0.5f, 44100}, {Waveform::Square, 987.77f, 0.3f, 44100}};
    for (const Case c : cases) {
        SoundPatch p = Tone(c.wave, c.hertz, c.duty);
        p.hold = 10.0f;
        SynthVoice voice;
        voice.Start(p, 1.0f, 1.0f, 1, c.rate, false);
        Render(voice, 1000); // past the attack
        const std::vector<float> tone = Render(voice, 16384);
        EXPECT_LT(FoldedBackDecibels(tone, c.hertz, c.rate), -70.0)
            << "wave " << static_cast<int>(c.wave) << " at " << c.hertz << " Hz, " << c.rate << " Hz output";
    }
}

TEST(SynthVoice, EveryWaveformSwingsAboutZero) {
    struct Case {
        Waveform wave;
        float duty;
    };
    const Case cases[] = {{Waveform::Square, 0.5f}, {Waveform::Square, 0.25f},  {Waveform::Square, 0.1f},
                          {Waveform::Saw, 0.5f},    {Waveform::Triangle, 0.5f}, {Waveform::Sine, 0.5f}};
    for (const Case c : cases) {
        // 200 Hz at 44.1 kHz: a whole number of cycles in 441 samples.
        SoundPatch p = Tone(c.wave, 200.0f, c.duty);
        p.hold = 10.0f;
        SynthVoice voice;
        voice.Start(p, 1.0f, 1.0f, 3, 44100, false);
        Render(voice, 441);
        const std::vector<float> out = Render(voice, 441 * 100);
        double sum = 0.0;
        for (float x : out)
            sum += x;
        EXPECT_NEAR(sum / static_cast<double>(out.size()), 0.0, 0.002)
            << "wave " << static_cast<int>(c.wave) << " duty " << c.duty;
    }
}
