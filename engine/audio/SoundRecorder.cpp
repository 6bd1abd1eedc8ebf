/*
 * Renders sound onto one growing timeline: each frame hands its waiting requests to the mixer,
 * then appends the samples up to the next frame's start. Voices carry over from frame to frame, so
 * frames must be given in order. Writing the file leaves the recording in place.
 */
#include "engine/audio/SoundRecorder.h"

#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/render/AudioClip.h"
#include "engine/render/AudioQueue.h"

namespace engine {

namespace {
// Shifts put the lowest byte first whatever the machine's byte order: 16 becomes 16, 0, 0, 0.
void Put32(std::ofstream& out, std::uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    out.write(reinterpret_cast<const char*>(b), 4);
}
void Put16(std::ofstream& out, std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    out.write(reinterpret_cast<const char*>(b), 2);
}
} // namespace

// The clamped rate is the first member declared, so the frame length and the mixer can be built
// from it.
SoundRecorder::SoundRecorder(int sampleRate, float frameTime, bool keepRequests)
    : _rate(std::max(sampleRate, 1)), _samplesPerFrame(static_cast<double>(frameTime) * _rate),
      _keepRequests(keepRequests), _mixer(_rate) {
    SoundPatch note;
    note.frequency = 660.0f;
    note.hold = 0.18f;
    _player.SetFallback(AudioClip::Synthesized("note", note));
}

std::size_t SoundRecorder::FrameStart(std::int64_t frame) const {
    // Rounding from the frame number keeps errors from adding up: at 22050 Hz and 1/60 s, frames
    // start at 0, 368 and 735.
    return static_cast<std::size_t>(std::llround(static_cast<double>(frame) * _samplesPerFrame));
}

void SoundRecorder::Frame(const std::vector<AudioEvent>& events) {
    if (std::optional<MixerSettings> settings = AudioQueue::TakeMixer())
        _mixer.SetSettings(*settings);
    _player.Apply(events, _mixer);
    if (std::optional<std::shared_ptr<const Tune>> music = AudioQueue::TakeMusic())
        _mixer.PlayMusic(*music);
    if (_keepRequests)
        _requests.push_back(events);
    const std::size_t from = FrameStart(_frames);
    const std::size_t to = FrameStart(_frames + 1);
    ++_frames;
    // Growing may move the buffer, so the pointer for the mixer is taken afterwards.
    _samples.resize(to);
    _mixer.Mix(_samples.data() + from, to - from);
}

bool SoundRecorder::WriteWav(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary);
    if (!out)
        return false;
    const auto bytes = static_cast<std::uint32_t>(_samples.size() * sizeof(float));
    out.write("RIFF", 4);
    // The size leaves out the first 8 bytes; 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 3); // IEEE float
    Put16(out, 1); // mono
    Put32(out, static_cast<std::uint32_t>(_rate));
    Put32(out, static_cast<std::uint32_t>(_rate) * 4);
    Put16(out, 4);
    Put16(out, 32);
    out.write("data", 4);
    Put32(out, bytes);
    static_assert(sizeof(float) == 4);
    for (float sample : _samples) {
        char raw[4];
        std::memcpy(raw, &sample, 4); // the machines this runs on are little-endian, as WAV is
        out.write(raw, 4);
    }
    return static_cast<bool>(out);
}

} // namespace engine
