#pragma once
// What the player earned and chose besides the level number: the best stars of every level won,
// the sound, music and vibration switches, and the hints already shown. It is kept in its own file
// beside "player.data" (which keeps its own format and stays the one source of the level number),
// as short lines of text:
//
//     carving-army progress 1
//     stars 3 2 0 1
//     sound 1
//     music 0
//     vibration 1
//     hints dig recruits
//
// The first line names the format and its version; "stars" lists levels 1, 2, ... in order (0 for
// a level not won yet); "hints" names the hints shown. Every line but the first may be missing
// (its default holds); a line of any other kind, a value out of range, or a version this game does
// not know makes the whole file unreadable, and Parse says why.
#include <cstddef>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PlayerSettings.h"

class PlayerProgress {
public:
    static constexpr const char* kFileName = "progress.data";
    static constexpr const char* kHeader = "carving-army progress";
    static constexpr int kVersion = 1;
    static constexpr int kMaxStars = 3;
    // Bounds a damaged file cannot push past: no player wins a million levels.
    static constexpr std::size_t kMaxLevels = 100000;
    static constexpr std::size_t kMaxHints = 64;
    static constexpr std::size_t kMaxHintName = 32;

    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    std::vector<int> stars; // stars[level - 1], 0 to kMaxStars
    engine::PlayerSettings settings;
    std::set<std::string> hintsSeen;

    // The stars of `level` (0 for a level never won, or not a level).
    int StarsOf(int level) const;
    // Keeps the better of what `level` had and `earned` (clamped to 0..kMaxStars); true when it
    // improved.
    bool RecordStars(int level, int earned);

    std::string Write() const;
    // Throws FormatError (saying what is wrong, and on which line) for anything Write would not
    // have written.
    static PlayerProgress Parse(std::string_view text);

    bool operator==(const PlayerProgress&) const = default;
};
