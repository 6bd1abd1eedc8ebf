#pragma once
// The level table: which shape (sections before each zone, zones) a player level has. Level 1 is
// the tutorial (one tutorial section, one zone); the table covers the levels after it, and the
// default shape every level beyond. The tallest shape must fit in the soil (see
// TerrainContent::kRows), which the content tests check.
//
// Why no level has three zones: contact wears both fighters down alike, so the army beats about
// 1.2 enemies per soldier (its soldiers last 1.2 s in contact, the enemy's 1 s). Zone i holds the
// recruits of its sections plus i x (starting army / 1.25); a third zone (i = 2, 40 reinforcements
// for an army of 25) would need well over a hundred recruits in the level to be won.
#include <vector>

#include "level/LevelData.h"
#include "level/SectionManager.h"

class LevelTable {
public:
    static const std::vector<SectionManager::LevelDataContainer>& Rows();
    static LevelData Default();
    // Height of the level column of a shape whose sections are all `sectionHeight` tall.
    static float ColumnHeight(const LevelData& shape, float sectionHeight);
};
