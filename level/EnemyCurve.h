#pragma once
// How a level's battle zones are filled: zone i holds the recruits of the sections just before it
// times recruitShare, plus i times the reinforcement (armyShare of the starting army, truncated),
// at most maxEnemies. The defaults are the game's long-standing curve: the recruits, plus the
// army / 1.25 for each zone after the first, at most 100.
#include <algorithm>

class EnemyCurve {
public:
    static constexpr int kMaxEnemiesPerZone = 100;

    // Enemies of zone `zoneIndex` (0 first) after sections holding `recruits`, for an army of `army`.
    int Enemies(int zoneIndex, int recruits, int army) const {
        const int reinforcement = static_cast<int>(static_cast<float>(army) * armyShare);
        const int fromRecruits = static_cast<int>(static_cast<float>(recruits) * recruitShare);
        return std::clamp(fromRecruits + zoneIndex * reinforcement, 0,
                          std::min(maxEnemies, kMaxEnemiesPerZone));
    }

    bool operator==(const EnemyCurve&) const = default;

    // --- designer values ---
    float recruitShare = 1.0f;
    float armyShare = 0.8f;
    int maxEnemies = kMaxEnemiesPerZone;
};
