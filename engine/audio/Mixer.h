#pragma once
// The game's sound: voices of the synthesizer (or recorded clips, resampled to a pitch) summed
// into one mono stream, with volumes per group, ducking of the music under loud effects, an
// echo, and a limiter so nothing clips. A music sequencer plays a Tune on voices of its own.
//
// Threads: Start, Set, Release, PlayMusic and the settings are called from one thread (the
// game's) while the caller keeps Mix from running (SDL's device lock, held for a few copies);
// Mix runs on the audio thread. Mix allocates nothing and frees nothing: a voice that ends only
// stops, and what it held is let go the next time the game's thread starts a sound.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Limiter.h"
#include "engine/audio/SynthVoice.h"
#include "engine/audio/Tune.h"

namespace engine {

class AudioClip;

enum class SoundGroup : std::uint8_t { Effects, Music };

struct MixerSettings {
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;
    bool muted = false;
    float ceiling = 0.9f;         // the limiter's ceiling
    float limiterRelease = 0.15f; // seconds
    float duckThreshold = 0.25f;  // effects louder than this push the music down
    float duckDepth = 0.6f;       // share of the music's volume taken away then
    float echoSeconds = 0.18f;
    float echoFeedback = 0.35f;

    bool operator==(const MixerSettings&) const = default;
};

class Mixer {
public:
    static constexpr std::size_t kMusicVoices = 10;
    static constexpr std::size_t kEffectVoices = 48;
    static constexpr std::size_t kVoices = kMusicVoices + kEffectVoices;
    static constexpr float kMaxEchoSeconds = 0.5f;
    using VoiceId = std::uint32_t; // 0: no voice

    explicit Mixer(int outputRate, MixerSettings settings = {});

    // Starts a clip: its patch on the synthesizer, or its samples when it has some. `held`
    // sounds last until Release. `seed` fixes the noise of the sound. Returns 0 when nothing
    // starts (no clip, a pitch or volume that is not a positive finite number).
    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float pitch, float volume, bool held = false,
                  std::uint32_t seed = 0);
    // A held sound's new pitch and volume (followed smoothly); a voice that is gone is ignored.
    void Set(VoiceId id, float pitch, float volume);
    void Release(VoiceId id);
    bool Sounding(VoiceId id) const;

    // Plays `tune` from its start (null: the music stops); a tune that does not loop ends by itself.
    void PlayMusic(std::shared_ptr<const Tune> tune);
    const Tune* Music() const { return _tune.get(); }

    void SetSettings(const MixerSettings& settings);
    const MixerSettings& Settings() const { return _settings; }

    // Writes the next `count` samples of the mix into `out`, each within the limiter's ceiling.
    void Mix(float* out, std::size_t count);

    std::size_t ActiveVoices() const;
    int OutputRate() const { return _outputRate; }
    // Samples between a sound's start and its first sample leaving Mix (the limiter's look-ahead).
    std::size_t Latency() const { return _limiter.Latency(); }
    // Loudest sample before the limiter since the last call (what the limiter had to hold back).
    float TakePeakBeforeLimiter();

private:
    struct Voice {
        SynthVoice synth;
        std::shared_ptr<const AudioClip> clip; // a recorded clip; kept until the slot is reused
        bool sampled = false;
        bool active = false;
        double position = 0.0; // clip frames
        double step = 0.0;     // clip frames per output sample
        float volume = 0.0f;
        SoundGroup group = SoundGroup::Effects;
        VoiceId id = 0;
        std::uint64_t startedAt = 0;
        const void* sound = nullptr; // which sound it plays, for the per-sound voice limit
    };

    Voice& FreeEffectVoice(const void* sound, int maxInstances);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void LetGoOfFinished();
    float NextSampled(Voice& voice);
    void StartDueNotes(std::size_t count);
    void StartNote(const TuneNote& note, std::uint32_t delay);

    int _outputRate;
    MixerSettings _settings;
    Limiter _limiter;
    std::array<Voice, kVoices> _voices{};
    std::uint64_t _started = 0;
    VoiceId _lastId = 0;

    std::shared_ptr<const Tune> _tune;
    double _musicSample = 0.0; // position in the tune, output samples
    std::size_t _nextNote = 0;
    bool _musicEnded = false;

    std::vector<float> _echo; // sized once, at construction
    std::size_t _echoIndex = 0;
    std::size_t _echoLength = 1;
    float _effectsLevel = 0.0f; // follows how loud the effects are, for the ducking
    float _duck = 1.0f;
    float _effectsGain = 1.0f; // the group volumes and mute, gliding towards the settings
    float _musicGain = 1.0f;
    float _muteGain = 1.0f;
    float _peakBeforeLimiter = 0.0f;
};

} // namespace engine
