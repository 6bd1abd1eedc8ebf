/*
 * Decides each tick from pool counts and heights, kept between calls, whether the army is stuck.
 */
#include "flow/ArmyStallWatch.h"

#include <algorithm>

#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "engine/scene/SceneNode.h"

void ArmyStallWatch::Reset() { *this = ArmyStallWatch{}; }

bool ArmyStallWatch::Update(float dt, const GuyPool& army, const GuyPool& enemies, bool fingerDown,
                            float stallSeconds) {
    float front = -std::numeric_limits<float>::infinity();
    for (const GuyController* guy : army.Pooled()) front = std::max(front, guy->Node().Position().y);
    const std::size_t soldiers = army.Pooled().Count();
    const std::size_t foes = enemies.Pooled().Count();
    // Measured from _best, not from the last tick, so slow creeping adds up to a climb.
    const bool climbed = front > _best + kClimb;
    if (climbed) _best = front;
    const bool somethingHappened = climbed || fingerDown || soldiers != _soldiers || foes != _enemies;
    _soldiers = soldiers;
    _enemies = foes;
    _quiet = somethingHappened ? 0.0f : _quiet + dt;
    // From a best of 10, a front of 7.9 has fallen; so has an empty army's, minus infinity.
    const bool frontFallen = front < _best - kFrontFallen;
    return frontFallen && _quiet >= stallSeconds;
}
