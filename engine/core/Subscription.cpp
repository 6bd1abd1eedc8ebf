/*
 * Keeps the two-way link between a subscription and its event: the subscription points at the
 * event, and the event lists the subscription's address. Track makes the link, Moved swaps the
 * address, and End cuts the link and removes the handler. Whichever side is destroyed first clears
 * the link for the other.
 */
#include "engine/core/Subscription.h"

#include <algorithm>

#include "engine/core/EventBase.h"

namespace engine {

Subscription& Subscription::operator=(const Subscription& other) {
    if (this != &other)
        End();
    return *this;
}

Subscription::Subscription(Subscription&& other) noexcept {
    TakeOver(other);
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        End();
        TakeOver(other);
    }
    return *this;
}

void Subscription::TakeOver(Subscription& other) noexcept {
    _event = other._event;
    _target = other._target;
    _method = other._method;
    other._event = nullptr;
    // The event's list still holds the old address, which must be replaced before the source goes.
    if (_event)
        _event->Moved(other, *this);
}

void Subscription::End() {
    EventBase* event = _event;
    if (!event)
        return;
    // Cleared first, so an End reached again from the calls below returns at once.
    _event = nullptr;
    event->Forget(*this);
    event->RemoveHandler(_target, _method);
}

EventBase::~EventBase() {
    for (Subscription* subscription : _subscriptions)
        subscription->_event = nullptr;
}

void EventBase::Track(Subscription& subscription, const void* target, const void* method) {
    // The event holds one handler per (target, method): a subscription that held it lets go
    // without taking the new one off.
    for (Subscription* held : _subscriptions)
        if (held->_target == target && held->_method == method)
            held->_event = nullptr;
    std::erase_if(_subscriptions, [](const Subscription* s) { return s->_event == nullptr; });
    // A subscription reused for a different handler takes the old one off first. One that held
    // this same handler was cleared above, so End does nothing and the new handler stays.
    subscription.End();
    subscription._event = this;
    subscription._target = target;
    subscription._method = method;
    _subscriptions.push_back(&subscription);
}

void EventBase::Forget(const Subscription& subscription) {
    std::erase(_subscriptions, &subscription);
}

void EventBase::Moved(const Subscription& from, Subscription& to) {
    std::replace(_subscriptions.begin(), _subscriptions.end(), const_cast<Subscription*>(&from), &to);
}

} // namespace engine
