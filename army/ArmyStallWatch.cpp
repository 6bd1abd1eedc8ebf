#include "army/ArmyStallWatch.h"

#include <algorithm>

#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "engine/scene/SceneNode.h"

void ArmyStallWatch::Reset() {
    *this = ArmyStallWatch{};
}

bool ArmyStallWatch::Update(float dt, const GuyPool& army, const GuyPool& enemies, std::uint64_t carves,
                            float stallSeconds) {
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
    _frontFallen = front < _peak - kFrontFallen;
    return _frontFallen && _quiet >= stallSeconds;
}
