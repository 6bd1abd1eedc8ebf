#pragma once
// The sounds of play, one per event: the finger digging (a continuous hiss that follows the
// finger's speed while it carves and fades when it carves nothing), clashes (at most one per
// gap, each at a slightly different pitch), deaths, a zone taken (with the bridge's creak a
// moment later and the rumble of the shake), level start, win and loss (with their music), the
// buttons and the stall countdown. Also asks for a vibration when a zone falls and when a level
// ends, and throws the won flag's confetti with the win. The recruits' rising notes are
// AudioManager's.
//
// Variation comes from a generator of its own, so sounds never take numbers from the game's
// random generator and a replay plays out the same with or without them.
#include <cstdint>
#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
class ParticleEffect;
} // namespace engine
class BattleZone;
class ClippableTerrain;
class GameManager;
class GuyController;
class LooseState;
class PlayState;
class WinState;

// The designer values of GameSounds, one value: the component derives from it, so a template
// copy takes them whole and a value added here cannot be left behind. First the numbers, as the
// content files give them...
struct GameSoundsTuning {
    engine::MixerSettings _mixer; // handed to the front end at creation
    float _digFullSpeed = 1.5f;   // screen heights per second
    float _digSilenceSeconds = 0.1f;
    float _clashGapSeconds = 0.07f;
    float _clashPitchSemitones = 4.0f;
    float _deathPitchSemitones = 3.0f;
    float _bridgeDelaySeconds = 0.25f;
    int _vibrateZoneMs = 40;
    int _vibrateWinMs = 120;
    int _vibrateLossMs = 250;

    bool operator==(const GameSoundsTuning&) const = default;
};

// ... and with them the sounds, made from the content's patches, and what they follow.
struct GameSoundsSettings : GameSoundsTuning {
    std::shared_ptr<engine::AudioClip> _dig, _clash, _death, _enemyDeath, _zoneTaken, _bridge, _rumble, _win,
        _loss, _press, _release, _countdown, _levelStart;
    std::shared_ptr<const engine::Tune> _playMusic, _wonMusic;
    engine::Ref<ClippableTerrain> _terrain;
    engine::Ref<GameManager> _gameManager;
    engine::Ref<PlayState> _playState;
    engine::Ref<WinState> _winState;
    engine::Ref<LooseState> _looseState;
    engine::Ref<engine::ParticleEffect> _wonEffect; // played with the win (the flag's confetti)

    bool operator==(const GameSoundsSettings&) const = default;
};

class GameSounds : public engine::Component, public GameSoundsSettings {
    ENGINE_COMPONENT(GameSounds)
public:
    static constexpr std::uint32_t kDigKey = 1; // the held sound of the dig
    static constexpr int kCountdownFrom = 5;    // seconds before a stall's loss the ticks start

    // --- designer values (GameSoundsSettings) ---
    using Settings = GameSoundsSettings;
    using Tuning = GameSoundsTuning; // what the content files give it, copied whole
    Settings& GetSettings() { return *this; }
    const Settings& GetSettings() const { return *this; }

    GameSounds() = default;
    // A copy has the designer values and a state of its own.
    GameSounds(const GameSounds& other) : Component(other), GameSoundsSettings(other) {}

    // How loud the dig is now, 0 when it is silent.
    float DigLevel() const { return _digLevel; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip, float semitones = 0.0f, float volume = 1.0f);
    void PlayHeld(const std::shared_ptr<engine::AudioClip>& clip, std::uint32_t key, float pitch,
                  float volume);
    float Vary(float semitones); // a random offset within +-semitones
    void FollowDigging(float dt);
    void FollowState();
    void FollowCountdown();

    void OnClash(GuyController* guy);
    void OnDeath(GuyController* guy);
    void OnZoneConquered(BattleZone* zone);
    void OnPressed();
    void OnReleased();

    std::uint32_t _random = 0x9e3779b9u;
    std::uint32_t _seed = 1;
    float _lastClash = -1.0e9f;
    std::uint64_t _carvingClips = 0;
    float _sinceCarved = 1.0e9f;
    float _digLevel = 0.0f;
    bool _hadTouch = false;
    engine::Vec2 _lastTouch{};
    float _fingerSpeed = 0.0f;
    const void* _state = nullptr;
    float _bridgeIn = -1.0f; // seconds until the bridge's creak, negative when none is due
    int _countdownSecond = 0;
};
