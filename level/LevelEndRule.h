#pragma once
// The one rule that ends a level, for both modes, judged once per tick of a complete level: the
// player's army gone is a loss (looked at first, so both armies gone at once is a loss), every
// enemy gone a win, and a beaten army that can go no further (ArmyStallWatch) a loss once
// `stallSeconds` have passed without anything that could change the outcome. A level ends once: after its
// outcome nothing more is judged until the next level.
#include <cstdint>
#include <optional>

#include "army/ArmyStallWatch.h"
#include "level/LevelOutcome.h"

class GuyPool;

namespace engine {
class SceneNode;
}

class LevelEndRule {
public:
    // A new level: nothing has been seen yet.
    void Reset();
    // One tick of `dt` seconds; the outcome on the tick the level ends. Without `enemies` the
    // level can only be lost by the army's going.
    // `carves` is the soil's ClippableTerrain::CarvingClips, `soilChains` its ChainsNode.
    std::optional<LevelOutcome> Judge(float dt, const GuyPool& army, const GuyPool* enemies,
                                      std::uint64_t carves, float stallSeconds,
                                      const engine::SceneNode* soilChains = nullptr);
    bool Ended() const { return _ended; }
    const ArmyStallWatch& StallWatch() const { return _stallWatch; }

private:
    static LevelOutcome Lost(const char* reason) { return {false, reason, 0}; }

    ArmyStallWatch _stallWatch;
    bool _ended = false;
};
