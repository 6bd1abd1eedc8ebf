// The mixer: recorded notes at their pitch, synthesized voices with their envelopes, the limits
// on voices, the limiter, groups, music and ducking, and a callback that never allocates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/render/AudioClip.h"
#include "support/AllocationCounter.h"

namespace {

using engine::Mixer;
using engine::SoundPatch;
using engine::Waveform;

// At the default rate of 1000, the same as most mixers here, pitch 1 plays one clip sample per
// output sample, so clip lengths can be read as output lengths.
std::shared_ptr<engine::AudioClip> Constant(float value, std::size_t samples, int rate = 1000) {
    auto clip = std::make_shared<engine::AudioClip>("constant");
    clip->sampleRate = rate;
    clip->samples.assign(samples, value);
    return clip;
}

std::shared_ptr<const engine::AudioClip> Synth(SoundPatch patch) {
    return engine::AudioClip::Synthesized("synth", patch);
}

// With no attack or decay and full sustain, the level sits at the volume, 0.5, from the start. The
// note lasts hold plus release, 0.51 s, which is 4080 samples at 8 kHz.
SoundPatch Beep(Waveform wave = Waveform::Square, float hertz = 100.0f) {
    SoundPatch p;
    p.wave = wave;
    p.frequency = hertz;
    p.attack = 0.0f;
    p.decay = 0.0f;
    p.sustain = 1.0f;
    p.hold = 0.5f;
    p.release = 0.01f;
    p.volume = 0.5f;
    return p;
}

// Unity everywhere and no echo, so what comes out is what the voices make.
engine::MixerSettings Plain() {
    engine::MixerSettings s;
    // Several tests below compare against 0.95 directly, so this value and theirs must change
    // together.
    s.ceiling = 0.95f;
    s.echoFeedback = 0.0f;
    return s;
}

std::vector<float> Render(Mixer& mixer, std::size_t count) {
    std::vector<float> out(count);
    mixer.Mix(out.data(), out.size());
    return out;
}

// How many samples the mix stays non-zero, from the first that can leave the limiter's look-ahead.
std::size_t Length(Mixer& mixer, std::size_t limit = 10000) {
    // All `limit` samples are mixed before counting starts, so the mixer has moved on by that much
    // when this returns. Callers rely on that to find finished voices freed. The count stops at
    // the first zero sample, so it suits constant clips and not waves that cross zero.
    const std::vector<float> out = Render(mixer, limit);
    std::size_t n = mixer.Latency();
    while (n < out.size() && out[n] != 0.0f)
        ++n;
    return n - mixer.Latency();
}

// Zero counts as positive here, so silence adds no changes. `to` is not checked against the size:
// the caller must have rendered at least that many samples.
int SignChanges(const std::vector<float>& x, std::size_t from, std::size_t to) {
    int changes = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((x[i - 1] < 0.0f) != (x[i] < 0.0f))
            ++changes;
    return changes;
}

float Peak(const std::vector<float>& x, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < to && i < x.size(); ++i)
        peak = std::max(peak, std::fabs(x[i]));
    return peak;
}

} // namespace

TEST(Mixer, PitchSetsHowFastARecordedClipIsPlayed) {
    struct Case {
        float pitch;
        std::size_t samples;
    };
    // The 100 clip samples are stepped through at the pitch: 100 / 2 = 50 outputs, 100 / 0.5 =
    // 200. The tolerance of one sample leaves room for how the last fraction of a step is rounded.
    for (const Case c : {Case{1.0f, 100}, Case{2.0f, 50}, Case{0.5f, 200}}) {
        Mixer mixer(1000, Plain());
        mixer.Start(Constant(0.25f, 100), c.pitch, 1.0f);
        EXPECT_NEAR(static_cast<double>(Length(mixer)), static_cast<double>(c.samples), 1.0)
            << "pitch " << c.pitch;
        EXPECT_EQ(mixer.ActiveVoices(), 0u) << "a finished note frees its voice";
    }
}

TEST(Mixer, OverlappingNotesAddUpAndLoudMixesStayUnderTheCeiling) {
    Mixer mixer(1000, Plain());
    mixer.Start(Constant(0.1f, 100), 1.0f, 1.0f);
    mixer.Start(Constant(0.2f, 100), 1.0f, 0.5f);
    // Each clip is scaled by its start volume before adding: 0.1 * 1 + 0.2 * 0.5 = 0.2. Only 10 of
    // the 100 samples are used up, so both notes still sound in the next part.
    EXPECT_NEAR(Render(mixer, 10)[5], 0.2f, 1e-6f) << "quiet mixes pass the limiter untouched";

    for (int i = 0; i < 20; ++i)
        mixer.Start(Constant(0.9f, 100), 1.0f, 1.0f);
    const std::vector<float> loud = Render(mixer, 10);
    // The first outputs may still be the quiet mix held back by the look-ahead, so checking starts
    // at the latency.
    for (std::size_t i = mixer.Latency(); i < loud.size(); ++i) {
        EXPECT_LE(loud[i], 0.95f);
        EXPECT_GT(loud[i], 0.9f);
    }
    // The raw sum is 20 * 0.9 + 0.2 = 18.2, far above the ceiling. This reading therefore has to
    // be taken ahead of the limiter, whose output stays at 0.95 or less.
    EXPECT_GT(mixer.TakePeakBeforeLimiter(), 10.0f);
}

TEST(Mixer, TheOldestNoteGivesWayWhenEveryVoiceIsBusyAndBadRequestsAreIgnored) {
    Mixer mixer(1000, Plain());
    mixer.Start(Constant(0.01f, 1000), 1.0f, 1.0f);
    for (std::size_t i = 1; i < Mixer::kEffectVoices; ++i)
        mixer.Start(Constant(0.01f, 100), 1.0f, 1.0f);
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::kEffectVoices);
    mixer.Start(Constant(0.01f, 100), 1.0f, 1.0f); // takes the long first note's voice
    // The first note is ten times as long as the others. Had any other voice been taken, it would
    // still sound and the length would be 1000. This call also mixes 10000 samples, which leaves
    // every voice idle for the requests below.
    EXPECT_EQ(Length(mixer), 100u);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each request has one thing wrong: no clip, a clip without samples, a pitch that is NaN, zero
    // or negative, or a NaN volume. None may occupy a voice, and a null clip must not crash.
    mixer.Start(nullptr, 1.0f, 1.0f);
    mixer.Start(std::make_shared<engine::AudioClip>("no samples"), 1.0f, 1.0f);
    mixer.Start(Constant(0.5f, 10), nan, 1.0f);
    mixer.Start(Constant(0.5f, 10), 0.0f, 1.0f);
    mixer.Start(Constant(0.5f, 10), 1.0f, nan);
    mixer.Start(Synth(Beep()), -1.0f, 1.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST(Mixer, StereoClipsAreFoldedToMono) {
    auto clip = std::make_shared<engine::AudioClip>("stereo");
    clip->sampleRate = 1000;
    clip->channels = 2;
    // Samples are interleaved, so four values over two channels make two frames. Each frame folds
    // to the mean of its pair, (0.2 + 0.4) / 2 = 0.3.
    clip->samples = {0.2f, 0.4f, 0.2f, 0.4f};
    Mixer mixer(1000, Plain());
    mixer.Start(clip, 1.0f, 1.0f);
    const std::vector<float> out = Render(mixer, 4 + mixer.Latency());
    EXPECT_NEAR(out[mixer.Latency()], 0.3f, 1e-6f);
    EXPECT_EQ(out[mixer.Latency() + 2], 0.0f) << "two frames, then silence";
}

TEST(Mixer, EveryWaveformSoundsAtItsFrequencyTimesThePitch) {
    struct Case {
        Waveform wave;
        float pitch;
    };
    const Case cases[] = {{Waveform::Sine, 1.0f}, {Waveform::Square, 1.0f}, {Waveform::Triangle, 1.0f},
                          {Waveform::Saw, 1.0f},  {Waveform::Square, 2.0f}, {Waveform::Sine, 0.5f}};
    for (const Case c : cases) {
        Mixer mixer(8000, Plain());
        mixer.Start(Synth(Beep(c.wave, 100.0f)), c.pitch, 1.0f);
        // 4000 samples are 0.5 s, exactly the hold of `Beep`, so the counted stretch ends well
        // before the release.
        const std::vector<float> out = Render(mixer, 4000);
        // Two sign changes per cycle over 0.4 s (skipping the first 10 ms).
        const double cycles = SignChanges(out, 80, 3280) / 2.0;
        EXPECT_NEAR(cycles, 40.0 * c.pitch, 1.5)
            << "wave " << static_cast<int>(c.wave) << " pitch " << c.pitch;
        EXPECT_NEAR(Peak(out, 0, 4000), 0.5f, 0.05f);
    }
    // Noise: a new random value at each draw (4 kHz here), of either sign, so about half the
    // 2000 draws of half a second change the sign; the same seed gives the same hiss.
    SoundPatch hiss = Beep(Waveform::Noise, 4000.0f);
    // Two separate mixers get the same seed, 7, so equal output shows that the noise depends on
    // the seed and not on state shared between mixers.
    Mixer a(8000, Plain()), b(8000, Plain());
    a.Start(Synth(hiss), 1.0f, 1.0f, false, 7);
    b.Start(Synth(hiss), 1.0f, 1.0f, false, 7);
    const std::vector<float> noiseA = Render(a, 4000), noiseB = Render(b, 4000);
    EXPECT_EQ(noiseA, noiseB);
    // Over 2000 independent draws the count of sign changes spreads by about sqrt(2000) / 2 = 22,
    // so a margin of 150 is wide for chance but still catches a wrong draw rate.
    EXPECT_NEAR(SignChanges(noiseA, 0, 4000), 1000, 150);
}

TEST(Mixer, EnvelopesShapeAndEndTheSound) {
    // A sine sampled at its peaks, so the peaks read the envelope's level exactly.
    SoundPatch p = Beep(Waveform::Sine, 250.0f);
    // At 1000 samples per second the attack covers samples 0 to 100, the decay 100 to 200, the
    // hold 200 to 400 and the release 400 to 500. The held level is volume times sustain, 0.8 *
    // 0.5 = 0.4. The windows below keep a few samples clear of these borders because the limiter
    // delays the output.
    p.attack = 0.1f;
    p.decay = 0.1f;
    p.sustain = 0.5f;
    p.hold = 0.2f;
    p.release = 0.1f;
    p.volume = 0.8f;
    Mixer mixer(1000, Plain());
    mixer.Start(Synth(p), 1.0f, 1.0f);
    const std::vector<float> out = Render(mixer, 1000);
    EXPECT_LT(Peak(out, 0, 20), 0.2f) << "the attack rises";
    EXPECT_NEAR(Peak(out, 95, 105), 0.8f, 0.05f) << "full at the end of the attack";
    EXPECT_NEAR(Peak(out, 250, 390), 0.4f, 0.02f) << "sustain level while held";
    EXPECT_EQ(Peak(out, 505, 1000), 0.0f) << "silent after attack + decay + hold + release";
    EXPECT_EQ(mixer.ActiveVoices(), 0u);

    // A held sound stays until released, follows its new volume, then fades over the release.
    Mixer held(1000, Plain());
    // The fourth argument makes the voice held: at samples 1500 to 2000 it is still at 0.4, though
    // the same patch as a one-shot was silent by 505. The returned id is what `Set`, `Release` and
    // `Sounding` refer to.
    const Mixer::VoiceId id = held.Start(Synth(p), 1.0f, 1.0f, true);
    EXPECT_NEAR(Peak(Render(held, 2000), 1500, 2000), 0.4f, 0.02f);
    held.Set(id, 1.0f, 0.5f);
    // The new volume halves the sustain level, 0.4 * 0.5 = 0.2. The first 500 samples are left out
    // so that the change may be gradual.
    EXPECT_NEAR(Peak(Render(held, 1000), 500, 1000), 0.2f, 0.02f);
    held.Release(id);
    // The release of 0.1 s is 100 samples, so the voice is silent from 105 on and its id no longer
    // sounds.
    EXPECT_EQ(Peak(Render(held, 200), 105, 200), 0.0f);
    EXPECT_FALSE(held.Sounding(id));
}

TEST(Mixer, ASoundWithAVoiceLimitTakesTheOldestOfItsOwnVoices) {
    SoundPatch clash = Beep();
    clash.maxInstances = 3;
    const auto clip = Synth(clash);
    Mixer mixer(8000, Plain());
    // Nothing is mixed between the starts, so no voice can end by itself: the count of 3 comes
    // from the limit alone. The next start uses a clip of its own, which gives 3 + 1 = 4.
    for (int i = 0; i < 10; ++i)
        mixer.Start(clip, 1.0f, 1.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 3u);
    mixer.Start(Synth(Beep()), 1.0f, 1.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 4u) << "other sounds are not held back";
}

TEST(Mixer, ALoudBattleNeverPassesTheCeiling) {
    Mixer mixer(8000); // the game's own settings, echo included
    for (int i = 0; i < 48; ++i) {
        // Saws and noises alternate, from 80 Hz up to 80 + 13 * 47 = 691 Hz, so the peaks of the
        // sum fall irregularly and not on one repeating cycle.
        SoundPatch p = Beep(i % 2 ? Waveform::Saw : Waveform::Noise, 80.0f + 13.0f * static_cast<float>(i));
        p.volume = 1.0f;
        p.echo = 0.5f;
        mixer.Start(Synth(p), 1.0f, 1.0f, false, static_cast<std::uint32_t>(i));
    }
    const std::vector<float> out = Render(mixer, 8000);
    EXPECT_LE(Peak(out, 0, out.size()), mixer.Settings().ceiling + 1e-6f);
    EXPECT_GT(mixer.TakePeakBeforeLimiter(), 2.0f) << "the limiter had work to do";
}

TEST(Mixer, GroupVolumesAndMute) {
    auto tune = std::make_shared<engine::Tune>();
    tune->beatsPerMinute = 60.0f;
    tune->lengthBeats = 4.0f;
    tune->instruments = {Beep(Waveform::Sine, 1000.0f)};
    // The fields are start beat, length in beats, semitones from A4, instrument index and
    // loudness. At 60 beats a minute the note lasts 2 s, longer than the 0.25 s rendered below.
    tune->notes = {{0.0f, 2.0f, 0.0f, 0, 1.0f}};
    struct Case {
        float effects, music;
        bool muted;
        float expected; // peak of a 0.5 effect plus a 0.5 note
    };
    // With both groups at 1, the peaks of 0.5 and 0.5 add up to about 1.0 and the limiter holds
    // them at 0.95. The other rows leave a single group sounding, so its volume can be read
    // directly: 0.5 * 0.5 = 0.25.
    for (const Case c : {Case{1, 1, false, 0.95f}, Case{1, 0, false, 0.5f}, Case{0, 1, false, 0.5f},
                         Case{0.5f, 0, false, 0.25f}, Case{1, 1, true, 0.0f}}) {
        engine::MixerSettings s = Plain();
        s.effectsVolume = c.effects;
        s.musicVolume = c.music;
        s.muted = c.muted;
        s.duckThreshold = 10.0f; // no ducking here
        Mixer mixer(8000, s);
        mixer.PlayMusic(tune);
        mixer.Start(Synth(Beep(Waveform::Sine, 1000.0f)), 1.0f, 1.0f);
        EXPECT_NEAR(Peak(Render(mixer, 2000), 100, 2000), c.expected, 0.02f)
            << c.effects << " " << c.music << " " << c.muted;
    }
}

TEST(Mixer, MusicPlaysItsNotesOnTheBeatLoopsAndDucksUnderLoudEffects) {
    auto tune = std::make_shared<engine::Tune>();
    tune->beatsPerMinute = 60.0f; // a beat is 8000 samples at 8 kHz
    tune->lengthBeats = 2.0f;
    tune->loop = true;
    SoundPatch pluck = Beep(Waveform::Square, 100.0f);
    tune->instruments = {pluck};
    // The semitones set the pitch, not the instrument's 100 Hz. A quarter beat is 2000 samples, so
    // each note is over long before the next beat.
    tune->notes = {{0.0f, 0.25f, 0.0f, 0, 1.0f}, {1.0f, 0.25f, 12.0f, 0, 1.0f}}; // A4, then A5
    engine::MixerSettings s = Plain();
    Mixer mixer(8000, s);
    mixer.PlayMusic(tune);
    std::vector<float> out;
    // Ten blocks of 3501 make 35010 samples, enough for the last onset checked, at 32000, and the
    // 1610 samples after it.
    for (int block = 0; block < 10; ++block) { // odd block sizes, so notes fall inside blocks
        const std::vector<float> part = Render(mixer, 3501);
        out.insert(out.end(), part.begin(), part.end());
    }
    const std::size_t late = mixer.Latency();
    // The tune is 16000 samples long, so the onsets from 16000 on exist only because it loops.
    for (std::size_t beat : {0u, 8000u, 16000u, 24000u, 32000u}) {
        const std::size_t onset = beat + late;
        EXPECT_GT(Peak(out, onset, onset + 40), 0.4f) << "a note at sample " << onset;
        const bool octaveUp = beat % 16000 != 0;
        // The window is 1600 samples, or 0.2 s: 440 Hz gives 88 cycles and 880 Hz gives 176. The
        // higher note falls on the second beat of each round, at 8000 and 24000.
        EXPECT_NEAR(SignChanges(out, onset + 10, onset + 1610) / 2.0, octaveUp ? 176.0 : 88.0, 2.0) << onset;
        if (beat > 0) {
            EXPECT_EQ(Peak(out, onset - 4000, onset), 0.0f) << "silence before " << onset;
        }
    }

    // A loud effect pushes the music down; it comes back after.
    Mixer ducked(8000);
    auto drone = std::make_shared<engine::Tune>();
    drone->lengthBeats = 64.0f;
    drone->instruments = {Beep(Waveform::Sine, 220.0f)};
    drone->instruments[0].hold = 100.0f;
    drone->notes = {{0.0f, 64.0f, -12.0f, 0, 0.4f}};
    ducked.PlayMusic(drone);
    const float before = Peak(Render(ducked, 4000), 2000, 4000);
    SoundPatch bang = Beep(Waveform::Square, 60.0f);
    bang.volume = 0.8f;
    // Hold plus release is 0.21 s, or 1680 samples. The steps below take 800 + 400 + 400 = 1600,
    // so the bang is still running while the ducked music is measured.
    bang.hold = 0.2f;
    ducked.Start(Synth(bang), 1.0f, 1.0f);
    Render(ducked, 800);
    // Remove the effect's own share by looking at the music alone: mute the effects group.
    engine::MixerSettings musicOnly = ducked.Settings();
    musicOnly.effectsVolume = 0.0f;
    ducked.SetSettings(musicOnly);
    Render(ducked, 400); // the effects' volume glides down
    const float underBang = Peak(Render(ducked, 400), 0, 400);
    // The window opens 30000 samples, 3.75 s, later, long after the bang has ended, so the music
    // has had time to rise again.
    const float after = Peak(Render(ducked, 40000), 30000, 40000);
    EXPECT_LT(underBang, before * 0.7f);
    EXPECT_NEAR(after, before, before * 0.1f);
}

TEST(Mixer, MixingABusySecondAllocatesNothing) {
    Mixer mixer(44100);
    auto tune = std::make_shared<engine::Tune>();
    tune->lengthBeats = 4.0f;
    tune->loop = true;
    tune->instruments = {Beep(Waveform::Triangle, 440.0f)};
    for (int i = 0; i < 16; ++i)
        tune->notes.push_back({0.25f * static_cast<float>(i), 0.25f, static_cast<float>(i), 0, 0.5f});
    mixer.PlayMusic(tune);
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    for (int i = 0; i < 32; ++i) {
        // The remainders give the clips different waves, lengths and effects, so the loop below
        // runs through many paths of a voice, including sounds with no hold at all.
        SoundPatch p = Beep(static_cast<Waveform>(i % 5), 100.0f + 20.0f * static_cast<float>(i));
        p.hold = 0.05f * static_cast<float>(i % 7);
        p.lowpassHz = 3000.0f;
        p.crushBits = i % 3 == 0 ? 6 : 0;
        p.echo = 0.3f;
        clips.push_back(Synth(p));
    }
    clips.push_back(Constant(0.1f, 3000, 22050)); // a recorded one, ending inside the second
    std::vector<float> block(512);
    // Everything the test itself needs, the clips, the tune and the block, is allocated before
    // this count, so any difference comes from the loop.
    const std::size_t before = AllocationCounter::Count();
    for (std::size_t done = 0; done < 44100; done += block.size()) {
        // 4096 is eight blocks of 512, so new sounds start at every eighth block while older ones
        // play. Steps of 4 also reach index 32, the recorded clip.
        if (done % 4096 == 0)
            for (std::size_t i = 0; i < clips.size(); i += 4)
                mixer.Start(clips[i], 1.0f, 0.5f);
        mixer.Mix(block.data(), block.size());
    }
    EXPECT_EQ(AllocationCounter::Count() - before, 0u) << "neither Mix nor Start allocates";
}

TEST(Mixer, SwitchingTheSoundOffOrOnFadesInsteadOfJumping) {
    struct Case {
        const char* what;
        void (*Switch)(engine::MixerSettings&);
    };
    const Case cases[] = {{"mute", [](engine::MixerSettings& s) { s.muted = true; }},
                          {"effects off", [](engine::MixerSettings& s) { s.effectsVolume = 0.0f; }}};
    for (const Case& c : cases) {
        Mixer mixer(44100, Plain());
        SoundPatch hum = Beep(Waveform::Sine, 220.0f);
        hum.hold = 10.0f;
        mixer.Start(Synth(hum), 1.0f, 1.0f);
        std::vector<float> out = Render(mixer, 4410);
        // The largest step of the undisturbed tone is the yardstick, about 0.5 * 2 * pi * 220 /
        // 44100 = 0.016. The first 1000 samples are skipped so that the start of the note does not
        // count.
        float steady = 0.0f;
        for (std::size_t i = 1000; i < out.size(); ++i)
            steady = std::max(steady, std::fabs(out[i] - out[i - 1]));
        engine::MixerSettings off = mixer.Settings();
        c.Switch(off);
        mixer.SetSettings(off);
        const std::vector<float> after = Render(mixer, 4410);
        // The step across the two renders is included, since a setting applied at once would jump
        // right there, by up to 0.5.
        float step = std::fabs(after[0] - out.back());
        for (std::size_t i = 1; i < after.size(); ++i)
            step = std::max(step, std::fabs(after[i] - after[i - 1]));
        EXPECT_LE(step, steady + 0.005f) << c.what;
        // Sample 3528 is 80 ms at 44.1 kHz. The hum holds for 10 s, so this silence comes from the
        // switch and not from the note ending.
        EXPECT_LT(Peak(after, 3528, after.size()), 1e-3f) << c.what << ": silent 80 ms later";
    }
}
