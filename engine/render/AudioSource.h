#pragma once
// Plays clips for its node. A one-shot goes to the AudioQueue with the source's pitch and volume
// at the moment of the call, so notes started in a row overlap, each at its own pitch.
#include <memory>

#include "engine/render/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    float pitch = 1.0f;
    float volume = 1.0f;
    std::shared_ptr<AudioClip> clip; // the source's own clip, for Play()

    // Queues `oneShot` at this source's pitch and volume times `volumeScale`. A missing clip, a
    // disabled or inactive source, or a pitch or volume that is not a finite number is refused
    // with a warning.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // Plays the source's own clip once.
    void Play() { PlayOneShot(clip); }
};

} // namespace engine
