/*
 * Checks the rising scale that recruits play. Every recruit raises Spawner::OnSpawn; the manager
 * answers by moving its semitone and playing a clip whose pitch follows from it, and silence
 * lowers the scale again. The tests steer scene time, raise the event and then read the semitone
 * and the pitches left in the audio queue. That queue and the event are shared by the whole
 * program, so the fixture empties the queue first.
 */
#include "feedback/AudioManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "army/Spawner.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioEvent.h"
#include "engine/render/AudioQueue.h"
#include "engine/render/AudioSource.h"
#include "engine/scene/Scene.h"

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<engine::AudioEvent> stale;
        engine::AudioQueue::Drain(stale);
        engine::SceneNode* node = scene.CreateNode("Audio");
        source = node->AddComponent<engine::AudioSource>();
        manager = node->AddComponent<AudioManager>();
        manager->_audio = source;
        manager->_blockDestroyed = std::make_shared<engine::AudioClip>();
        manager->_minTimeBetweenSounds = 0.05f;
        manager->_chromaticScaleDecayTime = 1.0f;
    }
    // Advances game time to `seconds` in frames of 0.02 s, then a recruit joins.
    void RecruitAt(float seconds) {
        // The margin of half a frame keeps rounding in the summed time from adding or losing a
        // frame.
        while (scene.Time().time + 0.01f < seconds)
            scene.Tick(0.02f);
        Spawner::OnSpawn.Raise();
    }
    // Draining empties the queue, so a second call returns only notes played since the first.
    std::vector<float> PlayedPitches() {
        std::vector<engine::AudioEvent> events;
        engine::AudioQueue::Drain(events);
        std::vector<float> pitches;
        for (const auto& e : events)
            pitches.push_back(e.pitch);
        return pitches;
    }

    engine::Scene scene;
    engine::AudioSource* source = nullptr;
    AudioManager* manager = nullptr;
};

} // namespace

TEST_F(AudioManagerTest, QuickRecruitsClimbTheScaleToTheTopAndStartAgain) {
    RecruitAt(3.0f); // the long silence since the start brings the first note to the bottom
    std::vector<int> steps{manager->BlockSemitone()};
    // Steps of 0.1 s are longer than the minimum gap of 0.05 s, so every recruit is heard, and
    // shorter than the decay time, so none lowers the scale.
    for (int i = 1; i <= 49; ++i) {
        RecruitAt(3.0f + 0.1f * static_cast<float>(i));
        steps.push_back(manager->BlockSemitone());
    }
    for (int i = 0; i <= 48; ++i)
        EXPECT_EQ(steps[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(steps.back(), 0) << "one step past the top falls back to the bottom";

    std::vector<float> pitches = PlayedPitches();
    ASSERT_EQ(pitches.size(), 50u);
    EXPECT_FLOAT_EQ(pitches[0], 1.0f);
    EXPECT_NEAR(pitches[12], 2.0f, 1e-3f) << "twelve semitones make an octave";
    // The factor is the rounded 1.05946: its 48th power is about 15.998, and an exact 16 would
    // miss this tolerance.
    EXPECT_NEAR(pitches[48], std::pow(1.05946f, 48.0f), 1e-3f);
}

TEST_F(AudioManagerTest, SilenceLowersTheScaleAndCloseNotesAreDropped) {
    RecruitAt(0.5f);
    EXPECT_EQ(manager->BlockSemitone(), 1) << "a recruit within the decay time of the start climbs";
    RecruitAt(0.52f);
    EXPECT_EQ(PlayedPitches().size(), 1u) << "two recruits within the minimum gap play one note";
    RecruitAt(0.7f);
    RecruitAt(0.9f);
    // The dropped recruit at 0.52 s did not climb either: 1 at 0.5 s, 2 at 0.7 s, 3 at 0.9 s.
    EXPECT_EQ(manager->BlockSemitone(), 3);
    RecruitAt(3.0f); // 2.1 s of silence: up one, down two
    EXPECT_EQ(manager->BlockSemitone(), 2);
    manager->ResetScale();
    EXPECT_EQ(manager->BlockSemitone(), 0);
}

TEST_F(AudioManagerTest, ZeroDecayTimeResetsTheScaleInsteadOfOverflowing) {
    // Silence divided by a decay time of zero is infinite, which no int can hold.
    manager->_chromaticScaleDecayTime = 0.0f;
    RecruitAt(0.5f);
    RecruitAt(0.7f);
    EXPECT_EQ(manager->BlockSemitone(), 0);
}

TEST_F(AudioManagerTest, ADestroyedManagerLeavesTheRecruitEvent) {
    const std::size_t before = Spawner::OnSpawn.HandlerCount();
    scene.Destroy(&manager->Node());
    // The handler is gone as soon as Destroy returns, before any Tick frees the node.
    EXPECT_EQ(Spawner::OnSpawn.HandlerCount(), before - 1);
    Spawner::OnSpawn.Raise(); // must not reach the destroyed manager
}
