#pragma once
// Reads sounds.json: the mixer, the timing, one synthesizer patch per sound and the tunes. Tunes
// are written as tracks of notes, "E5:0.5 G5 . C6:2" (a pitch or "." for a rest, and its length in
// beats after a colon, 1 when left out), one track per instrument line.
#include "content/SoundsData.h"
#include "content/loading/JsonNode.h"

class SoundsReader {
public:
    static constexpr int kMaxNotes = 4096;      // per tune
    static constexpr float kMaxBeats = 1024.0f; // length of a tune

    static void Read(const JsonNode& root, SoundsData& sounds);
    static engine::SoundPatch ReadPatch(const JsonNode& node);
    // Semitones from A4 of a pitch such as "C4", "F#3" or "Bb2"; false when it is not one.
    static bool ParsePitch(const std::string& text, float& semitones);
};
