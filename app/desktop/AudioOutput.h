#pragma once
// Makes the engine's sound requests audible through SDL audio: one mono float stream, mixed by
// the engine's Mixer on SDL's audio thread. The game's thread hands over a frame's requests
// under SDL's device lock, held only for copying them into voices.
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/render/AudioEvent.h"

class AudioOutput {
public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default sound device; false with one warning that the game runs muted when there
    // is none (what the sound libraries print meanwhile is kept off stderr).
    bool Open();
    bool IsOpen() const { return _device != 0; }
    // Plays a frame's requests and takes up the latest music request.
    void Play(const std::vector<engine::AudioEvent>& events);
    void SetSettings(const engine::MixerSettings& settings);
    // Lets the held sounds fade (their session has gone).
    void ReleaseHeld();
    // Silence without closing the device, so sound comes back at once.
    void SetMuted(bool muted);

private:
    static void FillStream(void* self, Uint8* stream, int length);
    void Close();
    // Starts SDL audio and opens the device with the libraries' own stderr chatter silenced.
    bool OpenQuietly();

    SDL_AudioDeviceID _device = 0;
    bool _subsystemStarted = false;
    int _rate = 0;
    std::unique_ptr<engine::Mixer> _mixer;
    engine::SoundPlayer _player;
    engine::MixerSettings _settings;  // the content's, with the front end's mute
    engine::PlayerSettings _switches; // the player's switches last applied
    // Hands the settings, with the player's switches, to the mixer.
    void Apply();
};
