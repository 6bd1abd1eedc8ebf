/*
 * Takes `_count` guys from the pool, each at its own random point of the disc, at the node's z.
 */
#include "army/AreaSpawner.h"

#include "army/GuyPool.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneNode.h"

void AreaSpawner::Spawn() {
    const engine::Vec3 centre = Node().Position();
    for (int i = 0; i < _count; ++i) {
        const engine::Vec2 r = engine::Random::InsideUnitCircle();
        _pool->Get(centre + engine::Vec3{r.x * _radius, r.y * _radius, 0.0f});
    }
}
