/*
 * Turns the state of the two armies into at most one outcome per level, latched in _ended until
 * Reset.
 */
#include "level/LevelEndRule.h"

#include "army/GuyPool.h"

void LevelEndRule::Reset() {
    _stallWatch.Reset();
    _ended = false;
}

std::optional<LevelOutcome> LevelEndRule::Judge(float dt, const GuyPool& army, const GuyPool* enemies,
                                                std::uint64_t carves, float stallSeconds,
                                                const engine::SceneNode* soilChains) {
    if (_ended)
        return std::nullopt;
    std::optional<LevelOutcome> outcome;
    if (army.Pooled().Empty()) {
        outcome = Lost(LevelOutcome::kArmyGone);
    } else if (enemies && enemies->Pooled().Empty()) {
        // The stall watch below is updated only while both armies still have soldiers; without an
        // enemy pool neither this test nor the watch runs.
        outcome = LevelOutcome{true, {}, 0};
    } else if (enemies && _stallWatch.Update(dt, army, *enemies, carves, stallSeconds, soilChains)) {
        outcome = Lost(LevelOutcome::kCannotGoOn);
    }
    _ended = outcome.has_value();
    return outcome;
}
