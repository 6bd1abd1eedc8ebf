#include "army/GuyPool.h"

#include "army/UpdateClock.h"
#include "engine/scene/SceneNode.h"

GuyPool::GuyPool() {
    Subscribe();
}

void GuyPool::OnEnable() {
    Subscribe();
}

void GuyPool::Subscribe() {
    _onUpdate = UpdateClock::OnUpdate.Subscribe<&GuyPool::Updates>(this);
    _onPhysicsUpdate = UpdateClock::OnPhysicsUpdate.Subscribe<&GuyPool::PhysicsUpdates>(this);
    _onLateFrameUpdate = UpdateClock::OnLateFrameUpdate.Subscribe<&GuyPool::LateFrameUpdates>(this);
}

// Walking by index re-reads the count each time, so the walk would stay sound even if a step
// created a guy (none does).
template <void (GuyController::*Step)()> void GuyPool::Walk() {
    for (std::size_t i = 0; i < _all.Count(); ++i) {
        GuyController* guy = _all[i];
        if (guy->Node().ActiveSelf())
            (guy->*Step)();
    }
}

void GuyPool::Updates() {
    Walk<&GuyController::NormalUpdate>();
}
void GuyPool::PhysicsUpdates() {
    Walk<&GuyController::PhysicsUpdateAnimator>();
}
void GuyPool::LateFrameUpdates() {
    Walk<&GuyController::LateFrameUpdateAnimator>();
}
