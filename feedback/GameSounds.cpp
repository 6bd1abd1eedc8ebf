/*
 * Turns what happens in play into sounds, music and vibration. Clashes, deaths, conquered zones
 * and button presses arrive as events and are answered at once, while digging, the stall countdown
 * and the game state are polled each frame and compared with the values remembered from the frame
 * before. One-shot sounds go through Play and the continuous dig sound through PlayHeld, both of
 * which push events onto the engine's audio queue.
 */
#include "feedback/GameSounds.h"

#include <algorithm>
#include <cmath>

#include "army/BattleZone.h"
#include "army/GuyController.h"
#include "engine/core/GameTime.h"
#include "engine/platform/Haptics.h"
#include "engine/render/AudioQueue.h"
#include "engine/render/Button.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "flow/GameManager.h"
#include "flow/LooseState.h"
#include "flow/PlayState.h"
#include "flow/WinState.h"
#include "terrain/ClippableTerrain.h"

namespace {
// The dig never drops below this share of its loudness while it carves, so a slow finger is
// still heard, and its pitch rises by up to this factor with speed.
constexpr float kDigQuietest = 0.3f;
constexpr float kDigPitchRange = 0.6f;
// How quickly the measured finger speed follows the finger, per second.
constexpr float kSpeedFollow = 12.0f;
} // namespace

void GameSounds::OnCreate() {
    Listen(GuyController::OnClash.Subscribe<&GameSounds::OnClash>(this));
    Listen(GuyController::OnDeath.Subscribe<&GameSounds::OnDeath>(this));
    Listen(BattleZone::OnBattleZoneConquered.Subscribe<&GameSounds::OnZoneConquered>(this));
    Listen(engine::Button::OnAnyPressed.Subscribe<&GameSounds::OnPressed>(this));
    Listen(engine::Button::OnAnyReleased.Subscribe<&GameSounds::OnReleased>(this));
    engine::AudioQueue::RequestMixer(_mixer);
}

// A xorshift step scaled to -semitones..+semitones. The state must start nonzero: zero would stay
// zero and always give -semitones.
float GameSounds::Vary(float semitones) {
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    const float unit = static_cast<float>(_random) / 4294967295.0f; // 0..1
    return (unit * 2.0f - 1.0f) * semitones;
}

void GameSounds::Play(const std::shared_ptr<engine::AudioClip>& clip, float semitones, float volume) {
    if (!clip)
        return;
    engine::AudioEvent event;
    event.clip = clip;
    // Twelve semitones double the pitch; the last countdown tick's 5 give about 1.33.
    event.pitch = std::exp2(semitones / 12.0f);
    event.volume = std::clamp(volume, 0.0f, 1.0f);
    event.position = Node().Position();
    event.seed = _seed++;
    engine::AudioQueue::Push(event);
}

void GameSounds::PlayHeld(const std::shared_ptr<engine::AudioClip>& clip, std::uint32_t key, float pitch,
                          float volume) {
    if (!clip)
        return;
    engine::AudioEvent event;
    event.clip = clip;
    event.pitch = pitch;
    event.volume = std::clamp(volume, 0.0f, 1.0f);
    event.position = Node().Position();
    // Successive pushes for one sound must carry the same key, which also serves as the seed, so
    // that it stays constant from frame to frame.
    event.hold = key;
    event.seed = key;
    engine::AudioQueue::Push(event);
}

// The game flow changes state in its late tick; this one comes after it.
void GameSounds::OnLateFrame() {
    FollowState();
}

void GameSounds::OnFrame() {
    const float dt = Time().deltaTime;
    FollowDigging(dt);
    FollowCountdown();
    // A negative value means no bridge sound is pending. Another conquest during the wait restarts
    // the delay, so the two share one sound.
    if (_bridgeIn >= 0.0f) {
        _bridgeIn -= dt;
        if (_bridgeIn < 0.0f)
            Play(_bridge);
    }
}

void GameSounds::FollowDigging(float dt) {
    const engine::Scene* scene = GetScene();
    const ClippableTerrain* terrain = _terrain.Get();
    if (!scene || !terrain)
        return;
    const engine::Input& input = scene->GetInput();
    const bool touching = input.TouchCount() > 0;
    if (touching) {
        const engine::Vec2 at = input.GetTouch(0).position;
        const float height = static_cast<float>(std::max(scene->Screen().height, 1));
        // Speed is in screen heights per second, independent of resolution: 20 pixels in 0.02 s on
        // a 1000 pixel high screen is 1. A touch's first frame counts as 0, since _lastTouch still
        // belongs to an earlier touch.
        const float speed = _hadTouch && dt > 0.0f ? (at - _lastTouch).Magnitude() / height / dt : 0.0f;
        // Capping the factor at 1 keeps a long frame from overshooting; at 60 frames per second a
        // fifth of the gap closes per frame.
        _fingerSpeed += (speed - _fingerSpeed) * std::min(kSpeedFollow * dt, 1.0f);
        _lastTouch = at;
    } else {
        _fingerSpeed = 0.0f;
    }
    _hadTouch = touching;

    const std::uint64_t clips = terrain->CarvingClips();
    // Only a change in the terrain's count matters, not its size. The timer lets the sound last
    // through short gaps between cuts.
    _sinceCarved = clips != _carvingClips ? 0.0f : _sinceCarved + dt;
    _carvingClips = clips;
    // The advert mode has no game flow: there the finger always plays.
    const bool playing = !_gameManager || _gameManager->CurrentState() == _playState.Get();
    const bool carving = playing && touching && _sinceCarved <= _digSilenceSeconds;
    const float speed = std::clamp(_fingerSpeed / std::max(_digFullSpeed, 1e-3f), 0.0f, 1.0f);
    // At half of full speed the level is 0.65 and the pitch 1.3.
    const float level = carving ? kDigQuietest + (1.0f - kDigQuietest) * speed : 0.0f;
    // The held sound is pushed again every carving frame; when carving stops, a single push at
    // volume 0 ends it, and _digLevel keeps that from repeating.
    if (level > 0.0f)
        PlayHeld(_dig, kDigKey, 1.0f + kDigPitchRange * speed, level);
    else if (_digLevel > 0.0f)
        PlayHeld(_dig, kDigKey, 1.0f, 0.0f);
    _digLevel = level;
}

void GameSounds::FollowState() {
    const GameManager* manager = _gameManager.Get();
    if (!manager)
        return;
    const void* state = manager->CurrentState();
    if (state == _state)
        return;
    _state = state;
    // The null check keeps an absent state from matching an unset reference.
    if (state == _playState.Get() && state) {
        Play(_levelStart);
        engine::AudioQueue::RequestMusic(_playMusic);
    } else if (state == _winState.Get() && state) {
        Play(_win);
        if (engine::ParticleEffect* effect = _wonEffect.Get())
            effect->Play();
        engine::AudioQueue::RequestMusic(_wonMusic);
        engine::Haptics::Vibrate(_vibrateWinMs);
    } else if (state == _looseState.Get() && state) {
        Play(_loss);
        engine::AudioQueue::RequestMusic(nullptr);
        engine::Haptics::Vibrate(_vibrateLossMs);
    }
}

void GameSounds::FollowCountdown() {
    const PlayState* play = _playState.Get();
    const bool playing = play && _gameManager && _gameManager->CurrentState() == play;
    const float left = playing ? play->StallSecondsLeft() : std::numeric_limits<float>::infinity();
    // Written negated so that NaN also counts as no countdown. Resetting to 0 lets the next
    // countdown tick from its first second.
    if (!(left <= static_cast<float>(kCountdownFrom)) || left <= 0.0f) {
        _countdownSecond = 0;
        return;
    }
    // Rounding up makes 2.3 seconds left count as 3, so a tick sounds as each new second is
    // entered.
    const int second = static_cast<int>(std::ceil(left));
    if (second == _countdownSecond)
        return;
    _countdownSecond = second;
    // The last tick is higher, as a clock's last second is.
    Play(_countdown, second == 1 ? 5.0f : 0.0f);
}

void GameSounds::OnClash(GuyController*) {
    const float now = Time().time;
    // The gap runs from the last clash played, not the last one dropped, so a steady fight keeps
    // sounding.
    if (now - _lastClash < _clashGapSeconds)
        return;
    _lastClash = now;
    // The volume falls between 0.75 and 1, drawn separately from the pitch.
    Play(_clash, Vary(_clashPitchSemitones), 0.75f + 0.25f * (Vary(1.0f) + 1.0f) * 0.5f);
}

void GameSounds::OnDeath(GuyController* guy) {
    // A null guy gets the sound of the player's own losses.
    const bool enemy = guy && guy->GuyFaction() == GuyController::Faction::Bad;
    Play(enemy ? _enemyDeath : _death, Vary(_deathPitchSemitones));
}

void GameSounds::OnZoneConquered(BattleZone*) {
    Play(_zoneTaken);
    Play(_rumble);
    _bridgeIn = _bridgeDelaySeconds;
    engine::Haptics::Vibrate(_vibrateZoneMs);
}

void GameSounds::OnPressed() {
    Play(_press);
}

void GameSounds::OnReleased() {
    Play(_release);
}
