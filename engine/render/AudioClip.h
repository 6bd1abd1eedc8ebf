#pragma once
// A sound asset: a name for logs and tests, and either the synthesizer patch it is made from or
// its samples. Sounds are made in code (Tone, Synthesized); none is loaded from a file.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SoundPatch.h"

namespace engine {

class AudioClip {
public:
    AudioClip() = default;
    explicit AudioClip(std::string clipName) : name(std::move(clipName)) {}

    std::string name;
    int sampleRate = 44100;
    int channels = 1;                // samples are interleaved when there are several
    std::vector<float> samples;      // -1..1; empty for a synthesized sound
    std::optional<SoundPatch> patch; // set: the sound is synthesized and `samples` is unused

    float DurationSeconds() const;

    // A short sine note that fades out, for sounds that need no recording (`seconds` and
    // `hertz` below zero count as zero).
    static std::shared_ptr<AudioClip> Tone(std::string name, float hertz, float seconds,
                                           int sampleRate = 44100);
    // A synthesized sound.
    static std::shared_ptr<AudioClip> Synthesized(std::string name, const SoundPatch& patch);
};

} // namespace engine
