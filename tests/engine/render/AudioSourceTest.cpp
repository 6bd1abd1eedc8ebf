// Audio: one-shots reach the front end's queue at the pitch the source had when they started.
#include <gtest/gtest.h>

#include "engine/render/AudioQueue.h"
#include "engine/render/AudioSource.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// The queue is static and shared by the whole process, so it is emptied on both sides of a test;
// otherwise leftover sounds would upset the exact counts below.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioQueue::Clear();
        source = scene.CreateNode("audio")->AddComponent<AudioSource>();
    }
    void TearDown() override { AudioQueue::Clear(); }

    Scene scene;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> clip = AudioClip::Tone("note", 440, 0.1f);
    std::vector<AudioEvent> drained;
};

} // namespace

TEST_F(AudioSourceTest, EachOneShotKeepsThePitchItWasPlayedAt) {
    // One equal-tempered semitone up, the twelfth root of 2.
    const float semitone = 1.05946f;
    source->pitch = 1.0f;
    source->PlayOneShot(clip);
    source->pitch = semitone;
    source->PlayOneShot(clip, 0.5f);

    // Both shots are queued before this drain, so the first can still read 1.0 only if its pitch
    // was stored when it was played.
    AudioQueue::Drain(drained);
    ASSERT_EQ(drained.size(), 2u);
    EXPECT_EQ(drained[0].clip, clip);
    EXPECT_FLOAT_EQ(drained[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(drained[1].pitch, semitone);
    EXPECT_FLOAT_EQ(drained[1].volume, 0.5f);
    EXPECT_EQ(AudioQueue::PendingCount(), 0u);
    // Draining replaces the vector's contents: the two events from the first drain are gone as
    // well.
    AudioQueue::Drain(drained);
    EXPECT_TRUE(drained.empty()) << "a drained sound is not played twice";
}

TEST_F(AudioSourceTest, RefusesWhatCannotPlayWithAWarning) {
    LogCapture log;
    source->PlayOneShot(nullptr);
    source->pitch = std::nanf("");
    source->PlayOneShot(clip);
    // Pitch is made valid again so that the third refusal can come only from the disabled source.
    source->pitch = 1.0f;
    source->SetEnabled(false);
    source->PlayOneShot(clip);
    EXPECT_EQ(AudioQueue::PendingCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST_F(AudioSourceTest, AnUndrainedQueueStopsAtItsCapacity) {
    for (std::size_t i = 0; i < AudioQueue::kCapacity + 10; ++i)
        source->PlayOneShot(clip);
    EXPECT_EQ(AudioQueue::PendingCount(), AudioQueue::kCapacity);
    EXPECT_EQ(AudioQueue::DroppedCount(), 10u);
}

TEST(AudioClip, ToneHasTheRequestedLengthAndStaysInRange) {
    auto tone = AudioClip::Tone("t", 880, 0.25f, 8000);
    // 0.25 s at 8000 samples per second is 2000 samples.
    EXPECT_EQ(tone->samples.size(), 2000u);
    EXPECT_FLOAT_EQ(tone->DurationSeconds(), 0.25f);
    for (float s : tone->samples)
        ASSERT_LE(std::fabs(s), 1.0f);
    // A pitch that is not a number and a negative length give an empty clip, not a huge sample
    // count.
    EXPECT_TRUE(AudioClip::Tone("nan", std::nanf(""), -1.0f)->samples.empty());
}
