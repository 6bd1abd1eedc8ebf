#include "app/desktop/AudioOutput.h"

#include <cstdio>
#include <string>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/core/Log.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioQueue.h"

namespace {
constexpr int kPreferredRate = 44100;
constexpr float kDefaultNoteHertz = 660.0f;
constexpr float kDefaultNoteSeconds = 0.18f;

// While the sound system looks for a device, the libraries under SDL (ALSA, PulseAudio) write
// their own complaints straight to the process's stderr, eight lines and more on a machine
// without sound. They say nothing a player can act on; the one line the game logs says it all.
class QuietStderr {
public:
    QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY);
        if (_saved >= 0 && sink >= 0)
            dup2(sink, STDERR_FILENO);
        if (sink >= 0)
            close(sink);
#endif
    }
    ~QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        std::fflush(stderr);
        if (_saved >= 0) {
            dup2(_saved, STDERR_FILENO);
            close(_saved);
        }
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved = -1;
};

void WarnMuted(const char* why) {
    engine::Log::Warning(std::string("No sound device: the game runs muted (") + why + ")");
}

} // namespace

AudioOutput::AudioOutput() = default;

AudioOutput::~AudioOutput() {
    Close();
}

bool AudioOutput::Open() {
    if (IsOpen())
        return true;
    if (!OpenQuietly()) {
        WarnMuted(SDL_GetError());
        Close();
        return false;
    }
    _mixer = std::make_unique<engine::Mixer>(_rate, _settings);
    Apply(); // the player's switches from the start
    engine::SoundPatch note;
    note.frequency = kDefaultNoteHertz;
    note.hold = kDefaultNoteSeconds;
    _player.SetFallback(engine::AudioClip::Synthesized("note", note));
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

bool AudioOutput::OpenQuietly() {
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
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
    _rate = obtained.freq;
    return _device != 0;
}

void AudioOutput::Close() {
    if (_device != 0)
        SDL_CloseAudioDevice(_device);
    _device = 0;
    if (_subsystemStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _subsystemStarted = false;
}

void AudioOutput::ReleaseHeld() {
    if (!IsOpen())
        return;
    SDL_LockAudioDevice(_device);
    _player.ReleaseHeld(*_mixer);
    SDL_UnlockAudioDevice(_device);
}

void AudioOutput::Play(const std::vector<engine::AudioEvent>& events) {
    if (!IsOpen())
        return;
    std::optional<std::shared_ptr<const engine::Tune>> music = engine::AudioQueue::TakeMusic();
    if (std::optional<engine::MixerSettings> mixer = engine::AudioQueue::TakeMixer()) {
        const bool muted = _settings.muted;
        _settings = *mixer;
        _settings.muted = muted;
        Apply();
    }
    // The player's switches (the pause window's) are read as they are now.
    if (engine::PlayerSettings::Current() != _switches)
        Apply();
    if (events.empty() && !music)
        return;
    SDL_LockAudioDevice(_device);
    _player.Apply(events, *_mixer);
    // The tune that stops playing is let go here, on the game's thread.
    if (music)
        _mixer->PlayMusic(std::move(*music));
    SDL_UnlockAudioDevice(_device);
}

void AudioOutput::SetMuted(bool muted) {
    _settings.muted = muted;
    Apply();
}

void AudioOutput::Apply() {
    _switches = engine::PlayerSettings::Current();
    engine::MixerSettings settings = _settings;
    if (!_switches.sound)
        settings.effectsVolume = 0.0f;
    if (!_switches.music)
        settings.musicVolume = 0.0f;
    if (!IsOpen())
        return;
    SDL_LockAudioDevice(_device);
    _mixer->SetSettings(settings);
    SDL_UnlockAudioDevice(_device);
}

void AudioOutput::SetSettings(const engine::MixerSettings& settings) {
    _settings = settings;
    Apply();
}

void AudioOutput::FillStream(void* self, Uint8* stream, int length) {
    auto* output = static_cast<AudioOutput*>(self);
    output->_mixer->Mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float));
}
