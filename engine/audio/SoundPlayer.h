#pragma once
// Turns a frame's sound requests into the mixer's voices: one-shots start, and a held sound
// (a request with a key) starts once and is then followed, until a request with volume 0 lets
// it fade. The desktop and page front ends and the headless recorder all go through it, so what
// a test hears is what a player hears.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/render/AudioEvent.h"

namespace engine {

class SoundPlayer {
public:
    static constexpr std::size_t kMaxHeld = 8;

    void Apply(const std::vector<AudioEvent>& events, Mixer& mixer);
    // Lets every held sound fade: their source is gone (the game swapped for the editor) and
    // will never ask for volume 0.
    void ReleaseHeld(Mixer& mixer);
    // Played for a request whose clip has neither a patch nor samples (a sound the game names
    // but the content does not describe), so a missing sound is still heard.
    void SetFallback(std::shared_ptr<const AudioClip> clip) { _fallback = std::move(clip); }

private:
    struct Held {
        std::uint32_t key = 0;
        Mixer::VoiceId voice = 0;
    };
    void ApplyHeld(const AudioEvent& event, Mixer& mixer);

    std::shared_ptr<const AudioClip> Playable(const std::shared_ptr<AudioClip>& clip) const;

    std::array<Held, kMaxHeld> _held{};
    std::shared_ptr<const AudioClip> _fallback;
};

} // namespace engine
