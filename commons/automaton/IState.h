#pragma once
// A state of the pushdown automaton. States are plain objects owned by whoever builds the
// automaton; the automaton refers to them by address and never deletes them.

namespace Thornvale::Commons::PushdownAutomaton {

class IState {
public:
    virtual ~IState() = default;

    // Runs when a transition makes this the current state.
    virtual void OnEntry() = 0;
    // Runs when a transition leaves this state (also for a transition back to itself).
    virtual void OnExit() = 0;
    // Runs once per automaton tick while this is the current state.
    virtual void OnTick() = 0;
};

} // namespace Thornvale::Commons::PushdownAutomaton
