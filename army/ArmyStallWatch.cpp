#include "army/ArmyStallWatch.h"

#include <algorithm>

#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "engine/scene/SceneNode.h"

void ArmyStallWatch::Reset() {
    *this = ArmyStallWatch{};
}

bool ArmyStallWatch::Update(float dt, const GuyPool& army, const GuyPool& enemies, std::uint64_t carves,
                            float stallSeconds, const engine::SceneNode* soilChains) {
    float front = kNothing;
    float sum = 0.0f;
    float combat = 0.0f;
    for (const GuyController* guy : army.Pooled()) {
        const float y = guy->Node().Position().y;
        front = std::max(front, y);
        sum += y;
        combat += guy->TimeInCombat();
    }
    const std::size_t soldiers = army.Pooled().Count();
    const std::size_t foes = enemies.Pooled().Count();
    const float mean = soldiers > 0 ? sum / static_cast<float>(soldiers) : kNothing;
    _peak = std::max(_peak, front);

    const bool climbed = front > _frontMark + kClimb || mean > _meanMark + kClimb;
    const bool fought = combat > _combat;
    const bool joinedOrDied = soldiers != _soldiers || foes != _enemies;
    const bool carved = carves != _carves;
    _soldiers = soldiers;
    _enemies = foes;
    _carves = carves;
    _combat = combat;
    if (climbed || fought || joinedOrDied || carved) {
        _frontMark = front;
        _meanMark = mean;
        _quiet = 0.0f;
    } else {
        _quiet += dt;
    }
    _stallSeconds = stallSeconds;
    // Only a fallen front is worth the probes: an army led by its front is never beaten.
    const bool frontFallen = front < _peak - kFrontFallen;
    const bool heldBySoil = frontFallen && soilChains && _soilAhead.HoldsAnyOf(army, *soilChains);
    // Waiting under soil is the player's turn: the quiet time starts only once nothing holds the
    // army there, so a soldier nudged off the soil after a long wait is not lost on the spot.
    if (heldBySoil)
        _quiet = 0.0f;
    _beaten = frontFallen && !heldBySoil;
    return _beaten && _quiet >= stallSeconds;
}
