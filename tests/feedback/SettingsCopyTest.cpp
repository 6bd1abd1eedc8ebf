// Every feedback component's designer values survive a template copy whole.
#include <gtest/gtest.h>

#include "army/GuyPool.h"
#include "commons/controls/TouchManager.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ScreenElement.h"
#include "feedback/ArmyFollow.h"
#include "feedback/AudioManager.h"
#include "feedback/CameraShaker.h"
#include "feedback/GameSounds.h"
#include "feedback/Oscillator.h"
#include "feedback/ScreenFlash.h"
#include "flow/GameManager.h"
#include "flow/LooseState.h"
#include "flow/PlayState.h"
#include "flow/WinState.h"
#include "level/LevelManager.h"
#include "support/SettingsCopy.h"
#include "terrain/ClippableTerrain.h"

TEST(SettingsCopy, EveryFeedbackComponentKeepsItsDesignerValuesInACopy) {
    engine::AudioSource source;

    // Each block below fills a component's settings and passes them to the copy check. Where a
    // setting is a raw pointer, it refers to a local of this test, which outlives the check.
    AudioManager::Settings audio;
    audio._blockDestroyed = std::make_shared<engine::AudioClip>("recruit");
    audio._chromaticScaleDecayTime = 0.6f;
    audio._audio = &source;
    audio._minTimeBetweenSounds = 0.06f;
    ExpectSettingsSurviveCopy<AudioManager>(audio);

    // With a single field there is nothing to mix up; the check only has to see that 0.4 arrives.
    CameraShaker::Settings shaker;
    shaker._inducedStress = 0.4f;
    ExpectSettingsSurviveCopy<CameraShaker>(shaker);

    Oscillator::Settings swing;
    swing._angle = 30;
    swing._axis = {0, 0, 1};
    ExpectSettingsSurviveCopy<Oscillator>(swing);

    // The links need real objects of the right type to point at, but nothing here ticks or plays
    // them.
    Thornvale::Commons::Controls::TouchManager touch;
    LevelManager level;
    ArmyFollow::Settings follow;
    follow._input = &touch;
    follow._army = StandIn<GuyPool>(1);
    // The numbers from here on run from 2 to 10 without a repeat, so a value that lands in the
    // wrong field shows up as a difference. They are not meant as playable settings.
    follow._touchDownSmoothTime = 2;
    follow._touchUpSmoothTime = 3;
    follow._maxSpeed = 4;
    follow._distance = 5;
    follow._battleZoneYOffset = 6;
    follow._finalBattleZoneYOffset = 7;
    follow._levelManager = &level;
    follow._regroupDistance = 8;
    follow._regroupSeconds = 9;
    engine::Camera lens;
    follow._camera = &lens;
    follow._wholeArmyMargin = 10;
    ExpectSettingsSurviveCopy<ArmyFollow>(follow);

    engine::ScreenElement element;
    ScreenFlash::Settings flash;
    flash._element = &element;
    flash._peakAlpha = 0.8f;
    flash._seconds = 0.6f;
    ExpectSettingsSurviveCopy<ScreenFlash>(flash);
}

// The settings hold shared clips and tunes, plain numbers, a nested mixer and raw links to other
// components, and each kind has to come through the copy.
TEST(SettingsCopy, TheSoundsOfPlayKeepEveryClipTimingAndLinkInACopy) {
    GameSounds::Settings sounds;
    // Pointers to the thirteen clip fields let one loop fill them. A clip field missing from this
    // list would stay at its default, and a copy that lost it would look the same.
    std::shared_ptr<engine::AudioClip>* clips[] = {
        &sounds._dig,     &sounds._clash,     &sounds._death,     &sounds._enemyDeath, &sounds._zoneTaken,
        &sounds._bridge,  &sounds._rumble,    &sounds._win,       &sounds._loss,       &sounds._press,
        &sounds._release, &sounds._countdown, &sounds._levelStart};
    for (std::shared_ptr<engine::AudioClip>* clip : clips)
        *clip = std::make_shared<engine::AudioClip>("clip");
    // The two tunes are separate objects, so swapping them in a copy would change the pointers.
    sounds._playMusic = std::make_shared<engine::Tune>();
    sounds._wonMusic = std::make_shared<engine::Tune>();
    // The volume lies inside the nested mixer struct, so it shows whether that struct travels with
    // the other settings.
    sounds._mixer.musicVolume = 0.3f;
    // Again each number is used once, from 2 to 10, so two exchanged timings cannot pass for each
    // other.
    sounds._digFullSpeed = 2;
    sounds._digSilenceSeconds = 3;
    sounds._clashGapSeconds = 4;
    sounds._clashPitchSemitones = 5;
    sounds._deathPitchSemitones = 6;
    sounds._bridgeDelaySeconds = 7;
    sounds._vibrateZoneMs = 8;
    sounds._vibrateWinMs = 9;
    sounds._vibrateLossMs = 10;
    ClippableTerrain terrain;
    GameManager manager;
    PlayState play;
    WinState win;
    LooseState loose;
    engine::ParticleEffect confetti;
    sounds._terrain = &terrain;
    sounds._gameManager = &manager;
    sounds._playState = &play;
    sounds._winState = &win;
    sounds._looseState = &loose;
    sounds._wonEffect = &confetti;
    ExpectSettingsSurviveCopy<GameSounds>(sounds);
}
