#pragma once
// Places the player's starting army: `_count` guys scattered uniformly over a disc around this
// node. The guys may overlap; the physics pushes them apart.
#include "engine/scene/Component.h"

class GuyPool;

class AreaSpawner : public engine::Component {
    ENGINE_COMPONENT(AreaSpawner)
public:
    // --- designer values ---
    float _radius = 0.0f;     // world units
    int _count = 0;           // guys placed per Spawn()
    GuyPool* _pool = nullptr; // the player's army

    int Count() const { return _count; }
    void Spawn();
};
