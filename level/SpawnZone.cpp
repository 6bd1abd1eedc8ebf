/*
 * Counts and re-arms a zone's recruits, gathering the spawners before either.
 */
#include "level/SpawnZone.h"

#include "army/Spawner.h"
#include "engine/scene/SceneNode.h"

int SpawnZone::SpawnsCount() {
    CollectSpawners();
    return static_cast<int>(_spawns.size());
}

void SpawnZone::ResetSpawners() {
    CollectSpawners();
    for (Spawner* spawner : _spawns)
        spawner->Node().SetActive(true);
}

void SpawnZone::CollectSpawners() {
    if (_collected)
        return;
    // Set before the search, so a zone without spawners is searched once too.
    _collected = true;
    Node().GetComponentsInChildren<Spawner>(_spawns);
}
