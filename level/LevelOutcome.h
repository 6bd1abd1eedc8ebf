#pragma once
// How a level ended, as the level builders announce it (LevelAssembler::OnLevelEnded): won or
// lost, and for a loss why, in words the front ends can show or log.
#include <string>

struct LevelOutcome {
    static constexpr const char* kArmyGone = "army gone";
    static constexpr const char* kCannotGoOn = "can go no further";

    bool won = false;
    std::string reason; // empty for a win
    int level = 0;      // the description's level (0 for a level not from the table)
};
