#pragma once
// The shape of a level: how many battle zones it has, and how many sections come before each.
// A level is BattleZonesCount groups, each InterSectionsCount sections followed by one zone.
// It also carries the designer's levers for the level: how its zones are filled (a curve, or a
// count given zone by zone) and the size of the army it starts with (0: the content's own).
#include <algorithm>
#include <cstddef>
#include <vector>

#include "level/EnemyCurve.h"

class LevelData {
public:
    LevelData() = default;
    LevelData(int interSectionsCount, int battleZonesCount)
        : _interSectionsCount(interSectionsCount), _battleZonesCount(battleZonesCount) {}

    int InterSectionsCount() const { return _interSectionsCount; }
    int BattleZonesCount() const { return _battleZonesCount; }
    // Sections the level needs in all.
    int SectionsCount() const { return _interSectionsCount * _battleZonesCount; }

    // Enemies of zone `zoneIndex`: its count from _zoneEnemies where one is given, else the curve's.
    int ZoneEnemies(int zoneIndex, int recruits, int army) const {
        const std::size_t index = static_cast<std::size_t>(zoneIndex);
        if (zoneIndex >= 0 && index < _zoneEnemies.size())
            return std::clamp(_zoneEnemies[index], 0, EnemyCurve::kMaxEnemiesPerZone);
        return _enemies.Enemies(zoneIndex, recruits, army);
    }
    // The army this level starts with, `contentArmy` unless the level sets its own.
    int Army(int contentArmy) const { return _army > 0 ? _army : contentArmy; }

    bool operator==(const LevelData&) const = default;

    // --- designer values ---
    int _interSectionsCount = 0;
    int _battleZonesCount = 0;
    EnemyCurve _enemies;
    std::vector<int> _zoneEnemies; // zone by zone, lowest first; empty: the curve
    int _army = 0;
};
