#pragma once
// Places one guy from a pool at this node: at creation (unless switched off) and on every Spawn().
#include "engine/scene/Component.h"

class GuyPool;

class GuySpawn final : public engine::Component {
    ENGINE_COMPONENT(GuySpawn)
public:
    // --- designer values ---
    GuyPool* _pool = nullptr;
    bool _spawnOnCreation = true;

    void Spawn();

protected:
    void OnCreate() override;
};
