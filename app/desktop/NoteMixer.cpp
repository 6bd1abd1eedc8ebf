/*
 * Start puts a clip into one of a fixed set of voices; Mix sums the sounding voices into the
 * caller's buffer, moves each one on and frees it once its clip has run out. A voice is free
 * exactly when its clip pointer is null, and that pointer keeps the samples alive while the note
 * sounds. Nothing here locks, so calls from different threads must be serialised by the caller.
 */
#include "app/desktop/NoteMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/AudioClip.h"

NoteMixer::NoteMixer(int outputRate) : _outputRate(std::max(outputRate, 1)) {}

void NoteMixer::Start(std::shared_ptr<const engine::AudioClip> clip, float pitch, float volume) {
    // Mix and Sample rely on these checks: they divide by the channel count, and a step of zero
    // would never reach the clip's end.
    if (!clip || clip->samples.empty() || clip->channels <= 0 || clip->sampleRate <= 0) return;
    if (!std::isfinite(pitch) || pitch <= 0.0f || !std::isfinite(volume) || volume <= 0.0f) return;
    Voice* slot = &_voices[0];
    for (Voice& voice : _voices) {
        if (!voice.clip) {
            slot = &voice;
            break;
        }
        if (voice.startedAt < slot->startedAt) slot = &voice;
    }
    slot->clip = std::move(clip);
    slot->position = 0.0;
    // A 22050 Hz clip at pitch 2 on a 44100 Hz output advances 2 * 22050 / 44100 = 1 clip frame
    // per sample.
    slot->step = static_cast<double>(pitch) * slot->clip->sampleRate / _outputRate;
    slot->volume = std::min(volume, 1.0f);
    slot->startedAt = ++_started;
}

float NoteMixer::Sample(const Voice& voice) const {
    const engine::AudioClip& clip = *voice.clip;
    const auto channels = static_cast<std::size_t>(clip.channels);
    const std::size_t frames = clip.samples.size() / channels;
    const auto index = static_cast<std::size_t>(voice.position);
    const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
    // Several channels are folded to mono; between two frames the sample is interpolated.
    auto frameValue = [&](std::size_t frame) {
        // The last frame has no successor, so it is interpolated towards silence.
        if (frame >= frames) return 0.0f;
        float sum = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) sum += clip.samples[frame * channels + c];
        return sum / static_cast<float>(channels);
    };
    const float a = frameValue(index);
    return a + (frameValue(index + 1) - a) * fraction;
}

void NoteMixer::Mix(float* out, std::size_t count) {
    std::fill(out, out + count, 0.0f);
    for (Voice& voice : _voices) {
        if (!voice.clip) continue;
        const auto frames = static_cast<double>(voice.clip->samples.size() / static_cast<std::size_t>(voice.clip->channels));
        for (std::size_t i = 0; i < count && voice.position < frames; ++i) {
            out[i] += Sample(voice) * voice.volume;
            voice.position += voice.step;
        }
        if (voice.position >= frames) voice.clip.reset();
    }
    // Below 0.5 the mix passes untouched; above it bends smoothly towards 1.
    for (std::size_t i = 0; i < count; ++i) {
        const float x = out[i];
        const float magnitude = std::fabs(x);
        // The curve starts at 0.5 with slope 1, so there is no audible corner; a sum of 1 comes
        // out at about 0.88.
        if (magnitude > 0.5f) out[i] = std::copysign(0.5f + 0.5f * std::tanh((magnitude - 0.5f) * 2.0f), x);
    }
}

std::size_t NoteMixer::ActiveVoices() const {
    return static_cast<std::size_t>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.clip != nullptr; }));
}
