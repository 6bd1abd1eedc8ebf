#pragma once
// Plays a note each time a recruit joins the army. Quick successive recruits climb a chromatic
// scale one semitone at a time; every stretch of silence as long as the decay time lowers it by
// one; past the top (48 semitones) or below the bottom it starts again at 0. Notes closer
// together than the minimum gap are dropped. The scale lives for the whole run.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

// The designer values of AudioManager, one value: the component derives from it, so a template copy
// takes them whole and a value added here cannot be left behind. First the numbers, as the
// content files give them...
struct AudioManagerTuning {
    float _chromaticScaleDecayTime = 1.0f; // silence that lowers the scale one step
    float _minTimeBetweenSounds = 0.0f;

    bool operator==(const AudioManagerTuning&) const = default;
};

// ... and with them the note and the source that plays it.
struct AudioManagerSettings : AudioManagerTuning {
    std::shared_ptr<engine::AudioClip> _blockDestroyed; // the note
    engine::Ref<engine::AudioSource> _audio;

    bool operator==(const AudioManagerSettings&) const = default;
};

class AudioManager : public engine::Component, public AudioManagerSettings {
    ENGINE_COMPONENT(AudioManager)
public:
    static constexpr int kTopSemitone = 48;
    static constexpr float kSemitoneRatio = 1.05946f;

    // --- designer values (AudioManagerSettings) ---
    using Settings = AudioManagerSettings;
    using Tuning = AudioManagerTuning; // what the content files give it, copied whole
    Settings& GetSettings() { return *this; }
    const Settings& GetSettings() const { return *this; }

    AudioManager() = default;
    AudioManager(const AudioManager& other);

    void PlayScale();
    void ResetScale() { _blockSemitone = 0; }
    int BlockSemitone() const { return _blockSemitone; }

protected:
    void OnCreate() override;

private:
    float _lastNotePlayedTime = 0.0f;
    int _blockSemitone = 0;
};
