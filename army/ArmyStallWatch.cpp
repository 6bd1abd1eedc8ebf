#include "army/ArmyStallWatch.h"

#include <algorithm>

#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "engine/scene/SceneNode.h"

void ArmyStallWatch::Reset() { *this = ArmyStallWatch{}; }

bool ArmyStallWatch::Update(float dt, const GuyPool& army, const GuyPool& enemies, bool fingerDown,
                            float stallSeconds) {
    float front = kNothing;
    for (const GuyController* guy : army.Pooled()) front = std::max(front, guy->Node().Position().y);
    _peak = std::max(_peak, front);
    const std::size_t soldiers = army.Pooled().Count();
    const std::size_t foes = enemies.Pooled().Count();
    const bool climbed = front > _mark + kClimb;
    const bool somethingHappened = climbed || fingerDown || soldiers != _soldiers || foes != _enemies;
    _soldiers = soldiers;
    _enemies = foes;
    if (somethingHappened) {
        _mark = front;
        _quiet = 0.0f;
    } else {
        _quiet += dt;
    }
    _frontFallen = front < _peak - kFrontFallen;
    return _frontFallen && _quiet >= stallSeconds;
}
