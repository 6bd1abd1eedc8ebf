/*
 * Builds clips in code and measures how long they last. A clip made here carries either a patch or
 * raw samples, and a patch, when set, decides the duration.
 */
#include "engine/render/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AudioClip::DurationSeconds() const {
    if (patch)
        return patch->Length();
    if (sampleRate <= 0 || channels <= 0)
        return 0.0f;
    // Interleaved samples count once per channel: 88200 of them in 2 channels are 44100 moments,
    // one second at 44100 Hz.
    return static_cast<float>(samples.size() / static_cast<std::size_t>(channels)) /
           static_cast<float>(sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float hertz, float seconds, int sampleRate) {
    auto clip = std::make_shared<AudioClip>(std::move(name));
    clip->sampleRate = std::max(sampleRate, 1);
    const float length = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    const float frequency = std::isfinite(hertz) ? std::max(hertz, 0.0f) : 0.0f;
    // The fraction is cut off, so 0.5 s at 44100 Hz gives 22050 samples. A zero length gives none,
    // and the loop that divides by `count` never runs.
    const auto count = static_cast<std::size_t>(length * static_cast<float>(clip->sampleRate));
    clip->samples.resize(count);
    constexpr float kTwoPi = 6.28318530718f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(clip->sampleRate);
        // Linear fade to silence, so the note ends without a click.
        const float envelope = 1.0f - static_cast<float>(i) / static_cast<float>(count);
        clip->samples[i] = 0.5f * envelope * std::sin(kTwoPi * frequency * t);
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Synthesized(std::string name, const SoundPatch& patch) {
    auto clip = std::make_shared<AudioClip>(std::move(name));
    clip->patch = patch;
    return clip;
}

} // namespace engine
