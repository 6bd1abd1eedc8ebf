#pragma once
// One row of a level table: the shape of every level up to MaxLevel.
#include "level/LevelData.h"

struct LevelDataContainer {
    int MaxLevel = 0;
    LevelData Data;

    bool operator==(const LevelDataContainer&) const = default;
};
