// Notes at their pitch, overlapping, within a bounded number of voices.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "app/desktop/NoteMixer.h"
#include "engine/render/AudioClip.h"

namespace {

// At the mixers' rate of 1000, a clip with this default rate gives one output sample per clip
// sample at pitch 1, so the tests can read lengths straight from the sample counts. A non-zero
// value keeps the sound distinguishable from silence.
std::shared_ptr<engine::AudioClip> Constant(float value, std::size_t samples, int rate = 1000) {
    auto clip = std::make_shared<engine::AudioClip>("constant");
    clip->sampleRate = rate;
    clip->samples.assign(samples, value);
    return clip;
}

// How many samples the mix stays non-zero.
std::size_t Length(NoteMixer& mixer, std::size_t limit = 10000) {
    std::vector<float> out(limit);
    // One call mixes the whole limit, so it also plays out every note shorter than that. The tests
    // rely on this when they expect no active voices afterwards.
    mixer.Mix(out.data(), out.size());
    std::size_t n = 0;
    while (n < out.size() && out[n] != 0.0f) ++n;
    return n;
}

} // namespace

TEST(NoteMixer, PitchSetsHowFastTheClipIsPlayed) {
    struct Case {
        float pitch;
        std::size_t samples;
    };
    for (const Case c : {Case{1.0f, 100}, Case{2.0f, 50}, Case{0.5f, 200}}) {
        NoteMixer mixer(1000);
        mixer.Start(Constant(0.25f, 100), c.pitch, 1.0f);
        // A clip of 100 samples lasts 100 / pitch: 50 at pitch 2 and 200 at pitch 0.5. One sample
        // of slack allows for rounding at the clip's end.
        EXPECT_NEAR(static_cast<double>(Length(mixer)), static_cast<double>(c.samples), 1.0) << "pitch " << c.pitch;
        EXPECT_EQ(mixer.ActiveVoices(), 0u) << "a finished note frees its voice";
    }
}

TEST(NoteMixer, OverlappingNotesAddUpAndLoudMixesStayWithinRange) {
    NoteMixer mixer(1000);
    mixer.Start(Constant(0.1f, 100), 1.0f, 1.0f);
    mixer.Start(Constant(0.2f, 100), 1.0f, 0.5f);
    std::vector<float> out(10);
    mixer.Mix(out.data(), out.size());
    // 0.1 * 1.0 + 0.2 * 0.5 = 0.2, so the third argument of Start scales each note before the sum.
    EXPECT_NEAR(out[5], 0.2f, 1e-6f);

    // Twenty notes of 0.9 would add up to 18 if all were held. The result must stay at or below 1
    // without being pushed down under the level of a single note.
    for (int i = 0; i < 20; ++i) mixer.Start(Constant(0.9f, 100), 1.0f, 1.0f);
    mixer.Mix(out.data(), out.size());
    for (float v : out) {
        EXPECT_LE(v, 1.0f);
        EXPECT_GT(v, 0.9f);
    }
}

TEST(NoteMixer, TheOldestNoteGivesWayWhenEveryVoiceIsBusyAndBadRequestsAreIgnored) {
    NoteMixer mixer(1000);
    // Only this note is 1000 samples long, so the length of the mix shows whether it was the one
    // replaced.
    mixer.Start(Constant(0.01f, 1000), 1.0f, 1.0f);
    for (std::size_t i = 1; i < NoteMixer::kMaxVoices; ++i) mixer.Start(Constant(0.01f, 100), 1.0f, 1.0f);
    EXPECT_EQ(mixer.ActiveVoices(), NoteMixer::kMaxVoices);
    mixer.Start(Constant(0.01f, 100), 1.0f, 1.0f); // takes the long first note's voice
    EXPECT_EQ(Length(mixer), 100u);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    mixer.Start(nullptr, 1.0f, 1.0f);
    mixer.Start(std::make_shared<engine::AudioClip>("no samples"), 1.0f, 1.0f);
    mixer.Start(Constant(0.5f, 10), nan, 1.0f);
    mixer.Start(Constant(0.5f, 10), 0.0f, 1.0f);
    mixer.Start(Constant(0.5f, 10), 1.0f, nan);
    // The Length call above drained every voice, so a count of zero here means none of the five
    // bad requests took one.
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST(NoteMixer, StereoClipsAreFoldedToMono) {
    auto clip = std::make_shared<engine::AudioClip>("stereo");
    clip->sampleRate = 1000;
    clip->channels = 2;
    // Samples are interleaved left and right: four values make two frames, each averaging (0.2 +
    // 0.4) / 2 = 0.3.
    clip->samples = {0.2f, 0.4f, 0.2f, 0.4f};
    NoteMixer mixer(1000);
    mixer.Start(clip, 1.0f, 1.0f);
    std::vector<float> out(4);
    mixer.Mix(out.data(), out.size());
    EXPECT_NEAR(out[0], 0.3f, 1e-6f);
    EXPECT_EQ(out[2], 0.0f) << "two frames, then silence";
}
