#pragma once
// The game's sounds and music as read from sounds.json: one synthesizer patch per event of play,
// the timing that decides when they sound, the mixer's settings and the tunes.
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundPatch.h"
#include "engine/audio/Tune.h"

struct SoundTimingData {
    float digFullSpeed = 0;        // finger speed, screen heights per second, that digs at full loudness
    float digSilenceSeconds = 0;   // the dig fades when nothing was carved for this long
    float clashGapSeconds = 0;     // clashes closer together than this are one clash
    float clashPitchSemitones = 0; // clashes vary up and down by up to this
    float deathPitchSemitones = 0;
    float bridgeDelaySeconds = 0; // after the zone is taken, the bridge's creak
    float recruitScaleDecaySeconds = 0;
    float recruitMinGapSeconds = 0;
    int vibrateZoneMs = 0;
    int vibrateWinMs = 0;
    int vibrateLossMs = 0;
};

struct SoundBankData {
    engine::SoundPatch dig, recruit, clash, death, enemyDeath, zoneTaken, bridge, rumble, win, loss, press,
        release, countdown, levelStart;
};

struct SoundsData {
    engine::MixerSettings mixer;
    SoundTimingData timing;
    SoundBankData sounds;
    engine::Tune playMusic;
    engine::Tune wonMusic;
};
