/*
 * Starts one-shot requests at once and matches held ones by key against a small table of voices
 * kept between calls. Successive calls need the same mixer, because the stored voice ids mean
 * something only there.
 */
#include "engine/audio/SoundPlayer.h"

#include "engine/render/AudioClip.h"

namespace engine {

std::shared_ptr<const AudioClip> SoundPlayer::Playable(const std::shared_ptr<AudioClip>& clip) const {
    // A null clip passes through unchanged, and the mixer then starts nothing.
    if (clip && !clip->patch && clip->samples.empty())
        return _fallback;
    return clip;
}

void SoundPlayer::Apply(const std::vector<AudioEvent>& events, Mixer& mixer) {
    for (const AudioEvent& event : events) {
        if (event.hold != 0)
            ApplyHeld(event, mixer);
        else
            mixer.Start(Playable(event.clip), event.pitch, event.volume, false, event.seed);
    }
}

void SoundPlayer::ReleaseHeld(Mixer& mixer) {
    for (Held& held : _held) {
        if (held.voice != 0)
            mixer.Release(held.voice);
        held = {};
    }
}

void SoundPlayer::ApplyHeld(const AudioEvent& event, Mixer& mixer) {
    Held* entry = nullptr;
    Held* free = nullptr;
    // The search runs on past a free slot because the key may sit in a later one, and stopping
    // early would start its sound twice.
    for (Held& held : _held) {
        if (held.key == event.hold)
            entry = &held;
        else if (!free && (held.key == 0 || !mixer.Sounding(held.voice)))
            free = &held;
    }
    // Clearing an ended voice lets a request with volume start the sound again in the same slot.
    if (entry && !mixer.Sounding(entry->voice))
        entry->voice = 0;
    if (event.volume <= 0.0f) {
        if (entry) {
            mixer.Release(entry->voice);
            *entry = {};
        }
        return;
    }
    if (entry && entry->voice != 0) {
        mixer.Set(entry->voice, event.pitch, event.volume);
        return;
    }
    if (!entry)
        entry = free;
    if (!entry)
        return; // more held sounds than there is room for: the newest waits its turn
    entry->key = event.hold;
    entry->voice = mixer.Start(Playable(event.clip), event.pitch, event.volume, true, event.seed);
}

} // namespace engine
