#pragma once
// The game's sound rendered off-line, frame by frame, by the same player and mixer a device
// uses: each frame's requests start their voices at the frame's first sample, then the frame's
// share of samples is mixed. With a fixed frame time the recording is the same on every run,
// so tests can listen to it and a headless run can write it to a file.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/render/AudioEvent.h"

namespace engine {

class SoundRecorder {
public:
    SoundRecorder(int sampleRate, float frameTime, bool keepRequests = false);

    // One frame: its requests, the music and mixer requests waiting in the AudioQueue, and its
    // samples.
    void Frame(const std::vector<AudioEvent>& events);

    const std::vector<float>& Samples() const { return _samples; }
    int SampleRate() const { return _rate; }
    // The first sample of frame `frame` (0-based, counting the frames given to Frame).
    std::size_t FrameStart(std::int64_t frame) const;
    // Every frame's requests, when asked to keep them.
    const std::vector<std::vector<AudioEvent>>& Requests() const { return _requests; }
    Mixer& GetMixer() { return _mixer; }

    // A 32-bit float mono WAV file; false when it cannot be written.
    bool WriteWav(const std::filesystem::path& file) const;

private:
    int _rate;
    double _samplesPerFrame;
    bool _keepRequests;
    Mixer _mixer;
    SoundPlayer _player;
    std::vector<float> _samples;
    std::vector<std::vector<AudioEvent>> _requests;
    std::int64_t _frames = 0;
};

} // namespace engine
