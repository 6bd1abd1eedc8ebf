#pragma once
// Mixes the notes that are sounding into one mono stream: each note is a clip played once at its
// own pitch (by resampling: pitch 2 runs through the clip twice as fast, an octave up) and volume,
// so notes started in a row overlap. Knows nothing of the sound device; AudioOutput feeds it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {
class AudioClip;
}

class NoteMixer {
public:
    static constexpr std::size_t kMaxVoices = 32;

    explicit NoteMixer(int outputRate);

    // Starts a note. When every voice is busy the oldest one gives way. A clip without samples,
    // or a pitch or volume that is not a positive finite number, is ignored.
    void Start(std::shared_ptr<const engine::AudioClip> clip, float pitch, float volume);
    // Writes the next `count` samples of the mix into `out` (-1..1, soft-limited so that many
    // loud notes at once do not wrap around).
    void Mix(float* out, std::size_t count);
    std::size_t ActiveVoices() const;
    int OutputRate() const { return _outputRate; }

private:
    struct Voice {
        std::shared_ptr<const engine::AudioClip> clip;
        double position = 0.0; // in clip frames
        double step = 0.0;     // clip frames per output sample
        float volume = 0.0f;
        std::uint64_t startedAt = 0;
    };

    float Sample(const Voice& voice) const;

    int _outputRate;
    std::array<Voice, kMaxVoices> _voices{};
    std::uint64_t _started = 0;
};
