/*
 * Passes this node's position to the pool, keeping no guy.
 */
#include "army/GuySpawn.h"

#include "army/GuyPool.h"
#include "engine/scene/SceneNode.h"

void GuySpawn::OnCreate() {
    if (_spawnOnCreation)
        Spawn();
}

void GuySpawn::Spawn() {
    _pool->Get(Node().Position());
}
