#pragma once
// A recruit waiting in a spawn zone. The node carries a trigger collider; the first body to enter
// it releases one guy from the pool at the spawner's position, and the spawner switches its own
// node off until its section re-arms it. Which bodies can enter is up to the physics layers.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class GuyPool;

class Spawner final : public engine::Component {
    ENGINE_COMPONENT(Spawner)
public:
    // Raised each time any spawner releases its recruit, before the recruit is taken from its pool.
    static inline engine::Event<> OnSpawn;

    // --- designer values ---
    GuyPool* _pool = nullptr; // where the recruit comes from

protected:
    void OnTriggerEnter(const engine::Contact2D& contact) override;
};
