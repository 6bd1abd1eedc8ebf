// A frame's requests become voices: one-shots start, held sounds start once and are followed,
// and a request for a sound the content does not describe still makes a sound.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/SoundPlayer.h"
#include "engine/render/AudioClip.h"

namespace {

// A `hold` of 0 asks for a one-shot. Any other value is the key by which later requests reach the
// same held sound.
engine::AudioEvent Request(std::shared_ptr<engine::AudioClip> clip, float volume, std::uint32_t hold = 0) {
    engine::AudioEvent e;
    e.clip = std::move(clip);
    e.volume = volume;
    e.hold = hold;
    return e;
}

} // namespace

TEST(SoundPlayer, HeldSoundsStartOnceFollowTheirRequestsAndFadeAtVolumeZero) {
    engine::Mixer mixer(8000);
    engine::SoundPlayer player;
    engine::SoundPatch hum;
    auto clip = engine::AudioClip::Synthesized("hum", hum);
    for (int frame = 0; frame < 5; ++frame)
        player.Apply({Request(clip, 0.5f, 1)}, mixer);
    EXPECT_EQ(mixer.ActiveVoices(), 1u);
    // Key 1 is not asked for in this frame and yet keeps its voice: a missing request does not end
    // a held sound, a request at volume 0 does.
    player.Apply({Request(clip, 0.5f, 2), Request(clip, 1.0f)}, mixer);
    EXPECT_EQ(mixer.ActiveVoices(), 3u) << "another key is another sound, a one-shot its own voice";
    player.Apply({Request(clip, 0.0f, 1), Request(clip, 0.0f, 2)}, mixer);
    // One second at 8 kHz gives the releases and the one-shot time to finish. Without mixing, no
    // voice would end.
    std::vector<float> out(8000);
    mixer.Mix(out.data(), out.size());
    EXPECT_EQ(mixer.ActiveVoices(), 0u) << "released, and the one-shot has ended";
    player.Apply({Request(clip, 0.5f, 1)}, mixer);
    EXPECT_EQ(mixer.ActiveVoices(), 1u) << "a key that faded starts again";
}

TEST(SoundPlayer, ReleasingTheHeldSoundsFadesThemAndLeavesOneShotsAlone) {
    engine::Mixer mixer(8000);
    engine::SoundPlayer player;
    auto clip = engine::AudioClip::Synthesized("hum", engine::SoundPatch{});
    player.Apply({Request(clip, 0.5f, 1), Request(clip, 0.5f, 2)}, mixer);
    player.ReleaseHeld(mixer);
    std::vector<float> out(8000);
    mixer.Mix(out.data(), out.size());
    EXPECT_EQ(mixer.ActiveVoices(), 0u) << "nobody will ask them for volume 0 again";
    // The player has to forget its keys when it releases them. If key 1 still pointed to the faded
    // voice, this request would be taken as a change to it and nothing would start.
    player.Apply({Request(clip, 0.5f, 1)}, mixer);
    EXPECT_EQ(mixer.ActiveVoices(), 1u) << "the key starts afresh for the next session";
}

TEST(SoundPlayer, AClipWithNothingToPlayGetsTheFallbackNote) {
    engine::Mixer mixer(8000);
    engine::SoundPlayer player;
    // This clip has neither samples nor a patch. Without a fallback the request is dropped
    // quietly; once one is set, the same request takes a voice.
    auto empty = std::make_shared<engine::AudioClip>("undescribed");
    player.Apply({Request(empty, 1.0f)}, mixer);
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
    player.SetFallback(engine::AudioClip::Synthesized("note", engine::SoundPatch{}));
    player.Apply({Request(empty, 1.0f)}, mixer);
    EXPECT_EQ(mixer.ActiveVoices(), 1u);
}
