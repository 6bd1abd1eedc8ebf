#pragma once
// One handler on an event, taken off again when the subscription goes or ends: an owner keeps
// one per event it listens to (Event::Subscribe), so no Remove has to be written to match an
// Add, and a component that is destroyed without its hooks (a scene torn down) still leaves.
// The event may go first: it tells its subscriptions, which then have nothing to take off. A copy
// listens to nothing (a component's copy subscribes afresh); a move carries the handler along.
namespace engine {

class EventBase;

class Subscription {
public:
    Subscription() = default;
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription& other);
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { End(); }

    // Takes the handler off now; nothing when it is off already.
    void End();
    bool Active() const { return _event != nullptr; }

private:
    friend class EventBase;
    void TakeOver(Subscription& other) noexcept;

    EventBase* _event = nullptr;
    const void* _target = nullptr;
    const void* _method = nullptr;
};

} // namespace engine
