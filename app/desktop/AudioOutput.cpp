#include "app/desktop/AudioOutput.h"

#include <string>

#include "app/desktop/NoteMixer.h"
#include "engine/core/Log.h"

namespace {
constexpr int kPreferredRate = 44100;
constexpr float kDefaultNoteHertz = 660.0f;
constexpr float kDefaultNoteSeconds = 0.18f;
} // namespace

AudioOutput::AudioOutput() = default;

AudioOutput::~AudioOutput() { Close(); }

bool AudioOutput::Open() {
    if (IsOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("Sound is off: ") + SDL_GetError());
        return false;
    }
    _subsystemStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512; // about 12 ms: a note starts soon after the frame asked for it
    wanted.callback = &AudioOutput::FillStream;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // The rate may differ from what we asked; SDL converts format and channels for us.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (_device == 0) {
        engine::Log::Warning(std::string("Sound is off: no sound device: ") + SDL_GetError());
        Close();
        return false;
    }
    _mixer = std::make_unique<NoteMixer>(obtained.freq);
    _defaultNote = engine::AudioClip::Tone("note", kDefaultNoteHertz, kDefaultNoteSeconds, obtained.freq);
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void AudioOutput::Close() {
    if (_device != 0) SDL_CloseAudioDevice(_device);
    _device = 0;
    if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _subsystemStarted = false;
}

void AudioOutput::Play(const std::vector<engine::AudioEvent>& events) {
    if (!IsOpen() || events.empty()) return;
    SDL_LockAudioDevice(_device);
    for (const engine::AudioEvent& event : events) {
        const bool recorded = event.clip && !event.clip->samples.empty();
        _mixer->Start(recorded ? event.clip : _defaultNote, event.pitch, event.volume);
    }
    SDL_UnlockAudioDevice(_device);
}

void AudioOutput::FillStream(void* self, Uint8* stream, int length) {
    auto* output = static_cast<AudioOutput*>(self);
    output->_mixer->Mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float));
}
