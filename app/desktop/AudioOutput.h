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

    // Opens the default sound device; false with a warning (and silence) when there is none.
    bool Open();
    bool IsOpen() const { return _device != 0; }
    void Play(const std::vector<engine::AudioEvent>& events);

private:
    static void FillStream(void* self, Uint8* stream, int length);
    void Close();

    SDL_AudioDeviceID _device = 0;
    bool _subsystemStarted = false;
    std::unique_ptr<NoteMixer> _mixer;
    std::shared_ptr<engine::AudioClip> _defaultNote;
};
