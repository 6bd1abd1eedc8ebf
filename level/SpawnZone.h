#pragma once
// A group of recruits waiting in a section: every Spawner on this node and its active
// descendants. The spawners are collected on first use and kept for good, so a spawner that was
// inactive then is never counted and never re-armed.
#include <vector>

#include "engine/scene/Component.h"

class Spawner;

class SpawnZone final : public engine::Component {
    ENGINE_COMPONENT(SpawnZone)
public:
    SpawnZone() = default;
    // A copy collects its own spawners.
    SpawnZone(const SpawnZone& other) : Component(other) {}

    int SpawnsCount();
    // Re-arms every recruit: a spawner switches its node off when it releases its guy.
    void ResetSpawners();

private:
    void CollectSpawners();

    std::vector<Spawner*> _spawns;
    bool _collected = false;
};
