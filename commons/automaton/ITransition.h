#pragma once
// One guarded edge of the automaton: either forward to a known state or back to the previous one.

namespace Thornvale::Commons::PushdownAutomaton {

class IState;

class ITransition {
public:
    virtual ~ITransition() = default;

    // True when every guard of the transition holds right now.
    virtual bool IsValid() const = 0;
    // Forward transition: result = its target, true. Transition to the previous state: null, false.
    virtual bool TryGetTarget(IState*& result) const = 0;
};

} // namespace Thornvale::Commons::PushdownAutomaton
