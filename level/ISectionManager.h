#pragma once
// The supply of sections a level builder draws from. A supply returns, for a level, exactly
// InterSectionsCount x BattleZonesCount sections of that level's LevelData, in placement order.
// A level made by hand asks for its sections one by one, by the name of their template.
#include <string>
#include <vector>

#include "level/LevelData.h"

class Section;

class ISectionManager {
public:
    virtual ~ISectionManager() = default;

    virtual void GetSections(int playerLevel, std::vector<Section*>& result) = 0;
    virtual LevelData GetLevelData(int playerLevel) = 0;
    virtual void Return(const std::vector<Section*>& sections) = 0;
    virtual void Return(Section* section) = 0;
    // A live section made from the template of that name (switched off until placed), or null
    // when there is none.
    virtual Section* Take(const std::string& templateName) = 0;
};
