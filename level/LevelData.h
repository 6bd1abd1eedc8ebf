#pragma once
// The shape of a level: how many battle zones it has, and how many sections come before each.
// A level is BattleZonesCount groups, each InterSectionsCount sections followed by one zone.
class LevelData {
public:
    LevelData() = default;
    LevelData(int interSectionsCount, int battleZonesCount)
        : _interSectionsCount(interSectionsCount), _battleZonesCount(battleZonesCount) {}

    int InterSectionsCount() const { return _interSectionsCount; }
    int BattleZonesCount() const { return _battleZonesCount; }
    // Sections the level needs in all.
    int SectionsCount() const { return _interSectionsCount * _battleZonesCount; }

    bool operator==(const LevelData&) const = default;

    // --- designer values ---
    int _interSectionsCount = 0;
    int _battleZonesCount = 0;
};
