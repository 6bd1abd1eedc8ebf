#pragma once
// A multicast event. It starts with one empty handler, so raising it never needs a test for
// subscribers. Handlers are added and removed by identity: a member function bound to an object
// (Add<&T::Method>(obj)), a free function, or a callable registered under an explicit key.
// Removing a handler that is not there does nothing. Raising calls the handlers in the order they
// were added; handlers added during a raise are called from the next raise on, handlers removed
// during a raise are skipped from then on. Raising allocates nothing. Subscribe adds a handler
// that a Subscription takes off again when it goes.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/EventBase.h"
#include "engine/core/Subscription.h"

namespace engine {

template <class... Args> class Event : public EventBase {
public:
    Event() {
        _handlers.push_back({nullptr, nullptr, [](Args...) {}});
    }
    // Copying an object copies its designer values, not who listens to it: a copy starts fresh.
    Event(const Event& other) : EventBase(other) {
        _handlers.push_back({nullptr, nullptr, [](Args...) {}});
    }
    Event& operator=(const Event&) { return *this; }
    ~Event() override = default;

    // Adds the handler (once: the same handler already there is taken off first) and returns what
    // takes it off again: keep it as long as the handler should be called.
    template <auto Method, class T> [[nodiscard]] Subscription Subscribe(T* target) {
        Remove<Method>(target);
        Add<Method>(target);
        Subscription subscription;
        Track(subscription, target, MethodKey<Method>());
        return subscription;
    }

    template <auto Method, class T> void Add(T* target) {
        AddEntry(target, MethodKey<Method>(), [target](Args... args) { (target->*Method)(args...); });
    }
    template <auto Method, class T> void Remove(T* target) { RemoveEntry(target, MethodKey<Method>()); }
    // A callable identified by `key` (any address unique to the subscriber, e.g. `this`).
    void Add(const void* key, std::function<void(Args...)> fn) {
        AddEntry(key, &_callableTag, std::move(fn));
    }
    void Remove(const void* key) { RemoveEntry(key, &_callableTag); }
    void Add(void (*fn)(Args...)) { AddEntry(reinterpret_cast<const void*>(fn), &_freeTag, fn); }
    void Remove(void (*fn)(Args...)) { RemoveEntry(reinterpret_cast<const void*>(fn), &_freeTag); }

    void Raise(Args... args) {
        // The guard ends the raise even when a handler throws, so removals made meanwhile are
        // still compacted and additions still join.
        struct RaiseScope {
            Event& ev;
            explicit RaiseScope(Event& e) : ev(e) { ++ev._raising; }
            ~RaiseScope() {
                if (--ev._raising == 0)
                    ev.EndRaise();
            }
        } scope(*this);
        const std::size_t count = _handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_handlers[i].fn)
                _handlers[i].fn(args...);
        }
    }
    void operator()(Args... args) { Raise(args...); }

    // Number of handlers, the initial empty one included.
    std::size_t HandlerCount() const {
        std::size_t n = 0;
        for (auto& h : _handlers)
            n += h.fn ? 1 : 0;
        return n + _added.size();
    }

protected:
    void RemoveHandler(const void* target, const void* method) override { RemoveEntry(target, method); }

private:
    struct Entry {
        const void* target;
        const void* method;
        std::function<void(Args...)> fn;
    };

    template <auto Method> static const void* MethodKey() {
        static const char key = 0;
        return &key;
    }

    void AddEntry(const void* target, const void* method, std::function<void(Args...)> fn) {
        // While raising, the handler list must not reallocate under the running handler: new
        // handlers wait in a side list and join when the outermost raise ends.
        (_raising > 0 ? _added : _handlers).push_back({target, method, std::move(fn)});
    }
    void RemoveEntry(const void* target, const void* method) {
        for (std::size_t i = _added.size(); i-- > 0;) {
            if (_added[i].target == target && _added[i].method == method) {
                _added.erase(_added.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
        // Remove the most recently added matching handler, as multicast delegates do.
        for (std::size_t i = _handlers.size(); i-- > 1;) {
            Entry& e = _handlers[i];
            if (e.fn && e.target == target && e.method == method) {
                if (_raising > 0) {
                    e.fn = nullptr;
                    _hasHoles = true;
                } else {
                    _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return;
            }
        }
    }
    void EndRaise() {
        if (_hasHoles)
            Compact();
        if (!_added.empty()) {
            for (auto& e : _added)
                _handlers.push_back(std::move(e));
            _added.clear();
        }
    }
    void Compact() {
        // The initial empty handler is never emptied, so only removed entries go.
        std::erase_if(_handlers, [](const Entry& e) { return !e.fn; });
        _hasHoles = false;
    }

    static inline const char _callableTag = 0;
    static inline const char _freeTag = 0;
    std::vector<Entry> _handlers;
    std::vector<Entry> _added; // handlers added during a raise
    int _raising = 0;
    bool _hasHoles = false;
};

} // namespace engine
