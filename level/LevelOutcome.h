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

    // What a lost window says about a loss, in the game's language: "全军覆没" (the army is
    // gone), "军队无法再前进" (the army can go no further); nothing for any other reason.
    static std::string LossLabel(const std::string& reason) {
        if (reason == kArmyGone)
            return "全军覆没";
        if (reason == kCannotGoOn)
            return "军队无法再前进";
        return {};
    }
};
