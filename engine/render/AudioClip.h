#pragma once
// A sound asset: a name the front end can look a sound up by, and optionally its samples.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip() = default;
    explicit AudioClip(std::string clipName) : name(std::move(clipName)) {}

    std::string name;
    int sampleRate = 44100;
    int channels = 1;           // samples are interleaved when there are several
    std::vector<float> samples; // -1..1; empty when the front end loads the sound by name

    float DurationSeconds() const;

    // A short sine note that fades out, for sounds that need no recording (`seconds` and
    // `hertz` below zero count as zero).
    static std::shared_ptr<AudioClip> Tone(std::string name, float hertz, float seconds, int sampleRate = 44100);
};

} // namespace engine
