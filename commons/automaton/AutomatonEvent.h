#pragma once
// A minimal multicast event without arguments for the automaton's OnTransitioning/OnTransitioned.
// The toolkit's automaton does not depend on the engine, so it carries this small type of its own.
//
// It starts with one empty handler, so raising it never needs a test for subscribers. Add returns
// an id; Remove(id) takes that handler away, and removing an unknown id does nothing. Raising calls
// the handlers in the order they were added. A handler may add or remove handlers (itself included)
// while the event is being raised: handlers added then are first called by the next raise, removed
// ones are skipped from then on. Handlers live in a list so that neither case moves a handler that
// is running.
#include <cstddef>
#include <functional>
#include <list>
#include <utility>

namespace Thornvale::Commons::PushdownAutomaton {

class AutomatonEvent {
public:
    using Handler = std::function<void()>;
    using HandlerId = int;

    AutomatonEvent() {
        _entries.push_back({kEmptyHandlerId, [] {}, false});
    }

    HandlerId Add(Handler handler) {
        const HandlerId id = _nextId++;
        _entries.push_back({id, std::move(handler), false});
        return id;
    }

    void Remove(HandlerId id) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->id != id || it->removed || id == kEmptyHandlerId)
                continue;
            if (_raiseDepth > 0) {
                it->removed = true; // erased once the outermost raise has finished
            } else {
                _entries.erase(it);
            }
            return;
        }
    }

    void Raise() {
        ++_raiseDepth;
        std::size_t remaining = _entries.size(); // handlers added from here on wait for the next raise
        for (auto it = _entries.begin(); remaining > 0; ++it, --remaining) {
            if (!it->removed && it->handler)
                it->handler();
        }
        if (--_raiseDepth == 0)
            _entries.remove_if([](const Entry& e) { return e.removed; });
    }

    // Handlers that a raise would call, the initial empty one included.
    std::size_t HandlerCount() const {
        std::size_t count = 0;
        for (const Entry& e : _entries)
            count += e.removed ? 0 : 1;
        return count;
    }

private:
    static constexpr HandlerId kEmptyHandlerId = 0;

    struct Entry {
        HandlerId id;
        Handler handler;
        bool removed;
    };

    std::list<Entry> _entries;
    HandlerId _nextId = kEmptyHandlerId + 1;
    int _raiseDepth = 0;
};

} // namespace Thornvale::Commons::PushdownAutomaton
