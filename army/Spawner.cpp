#include "army/Spawner.h"

#include "army/GuyPool.h"
#include "engine/scene/SceneNode.h"

void Spawner::OnTriggerEnter(const engine::Contact2D&) {
    // Several bodies can enter in the same physics step; their reports arrive one after another
    // after the step. Only the first one, while the spawner is still armed, releases the recruit.
    if (!Node().ActiveInHierarchy())
        return;
    OnSpawn.Raise();
    _pool->Get(Node().Position());
    Node().SetActive(false);
}
