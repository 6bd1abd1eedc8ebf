#pragma once
// Makes the engine's sound requests audible through SDL audio: one mono float stream, mixed by a
// NoteMixer on SDL's audio thread. A request whose clip has no samples (a sound named by the game
// but not recorded) plays a short generated note at the requested pitch.
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/render/AudioEvent.h"

class NoteMixer;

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
    void Play(const std::vector<engine::AudioEvent>& events);

private:
    static void FillStream(void* self, Uint8* stream, int length);
    void Close();
    // Starts SDL audio and opens the device with the libraries' own stderr chatter silenced.
    bool OpenQuietly();

    SDL_AudioDeviceID _device = 0;
    bool _subsystemStarted = false;
    int _rate = 0;
    std::unique_ptr<NoteMixer> _mixer;
    std::shared_ptr<engine::AudioClip> _defaultNote;
};
