/*
 * Holds the level shapes as constant data and works out how tall a column a shape makes.
 */
#include "content/LevelTable.h"

#include "army/BattleZone.h"

const std::vector<SectionManager::LevelDataContainer>& LevelTable::Rows() {
    static const std::vector<SectionManager::LevelDataContainer> rows = {
        {2, LevelData(1, 1)},
        {3, LevelData(2, 1)},
        {5, LevelData(1, 2)},
    };
    return rows;
}

LevelData LevelTable::Default() { return LevelData(2, 2); }

// The default shape, two sections before each of two zones, gives 2 * (2 * sectionHeight +
// BattleZone::Height).
float LevelTable::ColumnHeight(const LevelData& shape, float sectionHeight) {
    return static_cast<float>(shape.BattleZonesCount()) *
           (static_cast<float>(shape.InterSectionsCount()) * sectionHeight + BattleZone::Height);
}
