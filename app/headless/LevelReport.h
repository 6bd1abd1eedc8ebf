#pragma once
// What happened in one level that was played to an end.
#include <cstdint>
#include <string>

struct LevelReport {
    int level = 0;
    bool won = false;
    bool stalled = false;    // given up: nothing happened for a long time
    std::int64_t frames = 0; // frames from the level's start to its end
    int soldiersLeft = 0;
    int enemiesLeft = 0;
    std::string reason; // why a lost level was lost, as the level told it

    // "level 3: won in 2345 frames, 12 soldiers left, 0 enemies left"; a lost level ends with its
    // reason: "..., 4 enemies left (army gone)".
    std::string Line() const {
        return "level " + std::to_string(level) + ": " +
               (won       ? "won"
                : stalled ? "given up"
                          : "lost") +
               " in " + std::to_string(frames) + " frames, " + std::to_string(soldiersLeft) +
               " soldiers left, " + std::to_string(enemiesLeft) + " enemies left" +
               (won || reason.empty() ? "" : " (" + reason + ")");
    }
};
