#pragma once
// One sound to start, as a source asked for it; the front end turns it into something audible.
#include <memory>

#include "engine/math/Vec3.h"
#include "engine/render/AudioClip.h"

namespace engine {

struct AudioEvent {
    std::shared_ptr<AudioClip> clip;
    float pitch = 1.0f;  // playback speed factor: 2 is an octave up
    float volume = 1.0f; // 0..1
    Vec3 position;       // where the source was, world units
};

} // namespace engine
