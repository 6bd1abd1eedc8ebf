#include "feedback/AudioManager.h"

#include <cmath>

#include "army/Spawner.h"
#include "engine/core/GameTime.h"
#include "engine/render/AudioSource.h"

AudioManager::AudioManager(const AudioManager& other) : Component(other), AudioManagerSettings(other) {}

void AudioManager::OnCreate() {
    Listen(Spawner::OnSpawn.Subscribe<&AudioManager::PlayScale>(this));
}

void AudioManager::PlayScale() {
    const float now = Time().time;
    const float silence = now - _lastNotePlayedTime;
    if (silence < _minTimeBetweenSounds)
        return;
    _blockSemitone += 1;
    // Any drop of more than the whole scale ends below 0 and starts again; bounding it first keeps
    // a zero decay time (an infinite drop) from overflowing the conversion.
    float drop = silence / _chromaticScaleDecayTime;
    if (!(drop >= 0.0f))
        drop = 0.0f; // a negative decay time, or no silence over no decay time
    if (drop > 2.0f * kTopSemitone)
        drop = 2.0f * kTopSemitone;
    _blockSemitone -= static_cast<int>(drop);
    if (_blockSemitone < 0 || _blockSemitone > kTopSemitone)
        _blockSemitone = 0;
    _lastNotePlayedTime = now;
    if (engine::AudioSource* source = _audio.Get()) {
        source->pitch = std::pow(kSemitoneRatio, static_cast<float>(_blockSemitone));
        source->PlayOneShot(_blockDestroyed);
    }
}
