#pragma once
// One sound to start, as a source asked for it; the front end turns it into something audible.
#include <cstdint>
#include <memory>

#include "engine/math/Vec3.h"
#include "engine/render/AudioClip.h"

namespace engine {

struct AudioEvent {
    std::shared_ptr<AudioClip> clip;
    float pitch = 1.0f;  // playback speed factor: 2 is an octave up
    float volume = 1.0f; // 0..1
    Vec3 position;       // where the source was, world units
    // Non-zero: a continuous sound under this key. The first event starts it, later ones change
    // its pitch and volume, and an event with volume 0 lets it fade out.
    std::uint32_t hold = 0;
    std::uint32_t seed = 0; // fixes the noise in the sound, so a replay sounds the same
};

} // namespace engine
