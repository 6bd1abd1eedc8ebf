#pragma once
// The game's sounds and music as read from sounds.json: one synthesizer patch per event of play,
// the timing that decides when they sound, the mixer's settings and the tunes.
#include "engine/audio/SoundPatch.h"
#include "engine/audio/Tune.h"
#include "feedback/AudioManager.h"
#include "feedback/GameSounds.h"

struct SoundBankData {
    engine::SoundPatch dig, recruit, clash, death, enemyDeath, zoneTaken, bridge, rumble, win, loss, press,
        release, countdown, levelStart;
};

struct SoundsData {
    GameSoundsTuning play;           // the mixer and the timing of the sounds of play
    AudioManagerTuning recruitNotes; // the timing of the recruits' rising notes
    SoundBankData sounds;
    engine::Tune playMusic;
    engine::Tune wonMusic;
};
