/*
 * Checks a request to play, then turns it into an event holding the source's pitch, volume and
 * position at that moment. Later changes to the source do not reach an event already queued.
 */
#include "engine/render/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/AudioQueue.h"
#include "engine/scene/SceneNode.h"

namespace engine {

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource: no clip to play", this);
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play on a disabled or inactive source", this);
        return;
    }
    const float finalVolume = volume * volumeScale;
    // Checked before the clamp, which would let NaN through and turn an infinite volume into full
    // volume.
    if (!std::isfinite(pitch) || !std::isfinite(finalVolume)) {
        Log::Warning("AudioSource: pitch and volume must be finite numbers", this);
        return;
    }
    AudioEvent event;
    event.clip = oneShot;
    event.pitch = pitch;
    event.volume = std::clamp(finalVolume, 0.0f, 1.0f);
    event.position = Node().Position();
    AudioQueue::Push(event);
}

} // namespace engine
