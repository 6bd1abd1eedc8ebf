#pragma once
// The pool of one army's guys. Besides handing guys out (reset) and taking them back, it gives
// every guy it ever created its step of work on each tick of the update clock: the guys have no
// tick hooks of their own.
//
// The walks go over _all, which never changes during a walk: a guy that dies in its frame step
// returns itself to this pool (changing the handed-out and returned sets only), so the walk goes
// on with the next guy, and nobody is skipped or stepped twice. Guys whose node is inactive (back
// in the pool) are skipped.
//
// A pool must not outlive the scene its guys live in while a clock still ticks; destroying the
// pool itself is safe (it leaves the clock's events).
#include "army/GuyController.h"
#include "commons/pools/AObjectPool.h"
#include "engine/core/Subscription.h"

class GuyPool : public Thornvale::Commons::Pools::AObjectPool<GuyController> {
public:
    // Creating the asset subscribes it to the clock.
    GuyPool();

    // The asset's enable hook: subscribes again; however often it runs, one subscription per event.
    void OnEnable();

    // Every guy this pool has created, in creation order.
    const Thornvale::Commons::Pools::IndexedSet<GuyController>& All() const { return _all; }

protected:
    // Every guy handed out starts reset, before Get(position) moves it.
    void OnPooled(GuyController* guy) override { guy->ResetGuy(); }

private:
    void Subscribe();
    void Updates();
    void PhysicsUpdates();
    void LateFrameUpdates();
    // One step for every guy of _all whose node is active, in creation order.
    template <void (GuyController::*Step)()> void Walk();

    // The clock's events are program-wide: these take the pool off them when it goes.
    engine::Subscription _onUpdate;
    engine::Subscription _onPhysicsUpdate;
    engine::Subscription _onLateFrameUpdate;
};
