#pragma once
// A piece of music as note data: notes on a grid of beats, each played by one of the tune's
// instruments at a pitch given in semitones from A4 (440 Hz).
#include <string>
#include <vector>

#include "engine/audio/SoundPatch.h"

namespace engine {

struct TuneNote {
    float beat = 0.0f;  // when it starts
    float beats = 1.0f; // how long it is held
    float semitone = 0.0f;
    int instrument = 0;  // index into Tune::instruments
    float volume = 1.0f; // 0..1, times the instrument's volume
};

struct Tune {
    std::string name;
    float beatsPerMinute = 120.0f;
    float lengthBeats = 16.0f; // a looping tune starts again after this many beats
    bool loop = false;
    std::vector<SoundPatch> instruments;
    std::vector<TuneNote> notes; // sorted by beat

    float BeatSeconds() const { return 60.0f / beatsPerMinute; }
};

} // namespace engine
