#pragma once
// Decoration: makes a chosen node hop along its local z axis in a loop: a random wait, then two
// hops down to -_height and back. Every SpawnJump runs on the shared game clock; only its random
// delay sets it apart from the others.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneNode.h"

// The designer's numbers of SpawnJump, as the content files give them.
struct SpawnJumpTuning {
    float _height = 0.0f;   // hop depth, world units
    float _duration = 0.0f; // one half of a hop (down or back), seconds
    float _minDelay = 0.0f;
    float _maxDelay = 0.0f;

    bool operator==(const SpawnJumpTuning&) const = default;
};

class SpawnJump : public engine::Component, public SpawnJumpTuning {
    ENGINE_COMPONENT(SpawnJump)
public:
    // --- designer values: SpawnJumpTuning, and ---
    using Tuning = SpawnJumpTuning;         // what the content files give it, copied whole
    engine::Ref<engine::SceneNode> _target; // the node that hops

    float Delay() const { return _delay; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    float _delay = 0.0f;
};
