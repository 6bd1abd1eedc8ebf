#pragma once
// Turns the engine's three ticks into three program-wide events, so that guys need no tick hooks
// of their own: each guy pool subscribes once and walks its guys. The scene holds one clock; a
// second one would step every guy twice per tick.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class UpdateClock : public engine::Component {
    ENGINE_COMPONENT(UpdateClock)
public:
    // Each starts with one empty handler and keeps its subscribers for the whole run.
    static inline engine::Event<> OnUpdate;          // once per frame tick
    static inline engine::Event<> OnPhysicsUpdate;   // once per fixed physics step
    static inline engine::Event<> OnLateFrameUpdate; // once per late tick

protected:
    void OnFrame() override { OnUpdate.Raise(); }
    void OnPhysicsStep() override { OnPhysicsUpdate.Raise(); }
    void OnLateFrame() override { OnLateFrameUpdate.Raise(); }
};
