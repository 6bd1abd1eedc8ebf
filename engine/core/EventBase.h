#pragma once
// What every Event shares whatever its arguments: the subscriptions that hold its handlers
// (Subscription), told when the event goes so that none takes a handler off a dead event.
#include <vector>

namespace engine {

class Subscription;

class EventBase {
public:
    EventBase() = default;
    // A copy of an event starts with no listeners, so none of the source's subscriptions.
    EventBase(const EventBase&) {}
    EventBase& operator=(const EventBase&) { return *this; }
    virtual ~EventBase();

protected:
    // `subscription` now holds the handler (target, method); one that held it before lets go.
    void Track(Subscription& subscription, const void* target, const void* method);
    virtual void RemoveHandler(const void* target, const void* method) = 0;

private:
    friend class Subscription;
    void Forget(const Subscription& subscription);
    void Moved(const Subscription& from, Subscription& to);

    std::vector<Subscription*> _subscriptions;
};

} // namespace engine
