#pragma once
// A pushdown state automaton: each Tick polls the guards of the current state's transitions in
// priority order, takes the first valid one, and then ticks the (possibly new) current state.
// Forward transitions push the state they leave onto a stack; a transition "to previous" pops it,
// so a state can return to wherever it was entered from. Build one with AutomatonBuilder:
//
//   AutomatonBuilder builder;
//   builder.From(&idle).To(&walk, [&] { return input.moving; });
//   builder.From(&walk).To(&idle, [&] { return !input.moving; });
//   builder.FromAny(&pause).To(&pause, [&] { return input.paused; });
//   builder.From(&pause).ToPrevious([&] { return !input.paused; });
//   Automaton automaton = builder.Build(&idle);          // remembers every state left
//   Automaton shallow = builder.Build(&idle, 2);         // remembers the last two only
//
// How the pieces map onto C++:
// - States are referenced by raw pointer (IState*) and compared by identity. The automaton never
//   owns or deletes them; they must outlive it. The automaton owns its transition function and
//   its stack (unique_ptr).
// - Guards are std::function<bool()>; an empty one (nullptr) counts as satisfied.
// - Null arguments throw ArgumentNullException (a std::invalid_argument) whose ParamName() is the
//   text callers match on, e.g. "Invalid initialState reference.". Peek/Pop on an empty
//   UnlimitedStack throw InvalidOperationException (std::logic_error), on an empty DropOutStack
//   EmptyStackException (std::runtime_error).
// - "Try" operations take a reference parameter for the result and return whether there is one.
// - Variable argument lists are variadic templates (From, FromAny, To, ToPrevious) or
//   std::initializer_list (Transition's constructors).
// - Sets of states iterate in insertion order (StateSet), never by address, so building the same
//   declarations always gives the same table.
// - OnTransitioning / OnTransitioned are AutomatonEvent members: add a std::function<void()>, keep
//   the returned id to remove it. Each starts with one empty handler.
#include <memory>

#include "commons/automaton/AutomatonEvent.h"
#include "commons/automaton/IState.h"
#include "commons/automaton/IStateStack.h"
#include "commons/automaton/ITransitionFunction.h"

namespace Thornvale::Commons::PushdownAutomaton {

class Automaton {
public:
    // Raised during a transition after the old state's OnExit, before the current state changes.
    AutomatonEvent OnTransitioning;
    // Raised during a transition right after the current state changed, before the new OnEntry.
    AutomatonEvent OnTransitioned;

    // Null arguments are reported in parameter order, the first null one only.
    Automaton(IState* initialState, std::unique_ptr<ITransitionFunction> transitionFunction,
              std::unique_ptr<IStateStack> stack);

    Automaton(Automaton&&) = default;
    Automaton& operator=(Automaton&&) = default;
    Automaton(const Automaton&) = delete;
    Automaton& operator=(const Automaton&) = delete;

    IState* InitialState() const { return _initialState; }
    IState* CurrentState() const { return _currentState; }

    // Back to the initial state with an empty history. Runs no hook: an owner that wants the
    // initial state's OnEntry calls it itself.
    void Reset();
    // At most one transition, then OnTick of the current state.
    void Tick();
    // The state a to-previous transition would return to now, without removing it.
    bool TryGetPreviousState(IState*& result) const;

private:
    bool TryTransit(IState* source, IState*& target);
    // OnExit, OnTransitioning, switch, OnTransitioned, OnEntry - also when nextState is current.
    void TransitTo(IState* nextState);

    IState* _initialState;
    IState* _currentState;
    std::unique_ptr<ITransitionFunction> _table;
    std::unique_ptr<IStateStack> _stack;
};

} // namespace Thornvale::Commons::PushdownAutomaton
