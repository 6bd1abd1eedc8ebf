/*
 * Moves between states and keeps the history that leads back. A tick first picks a transition,
 * which already pushes or pops the stack, and only then runs the hooks of the switch, so hooks and
 * event handlers that ask for the previous state see the updated history. The constructor ends in
 * the same reset that later restarts use.
 */
#include "commons/automaton/Automaton.h"

#include <span>
#include <utility>

#include "commons/automaton/ArgumentNullException.h"
#include "commons/automaton/ITransition.h"

namespace Thornvale::Commons::PushdownAutomaton {

Automaton::Automaton(IState* initialState, std::unique_ptr<ITransitionFunction> transitionFunction,
                     std::unique_ptr<IStateStack> stack)
    : _initialState(initialState), _currentState(initialState), _table(std::move(transitionFunction)),
      _stack(std::move(stack)) {
    if (_initialState == nullptr)
        throw ArgumentNullException("Invalid initialState reference.");
    // Tests the member, as the parameter was emptied by the move in the initializer list.
    if (!_table)
        throw ArgumentNullException("Invalid transitionTable reference.");
    if (!_stack)
        throw ArgumentNullException("Invalid stack reference.");
    Reset();
}

void Automaton::Reset() {
    _currentState = _initialState;
    _stack->Clear();
}

void Automaton::Tick() {
    IState* target = nullptr;
    if (TryTransit(_currentState, target))
        TransitTo(target);
    _currentState->OnTick();
}

bool Automaton::TryGetPreviousState(IState*& result) const {
    if (_stack->Count() <= 0) {
        result = nullptr;
        return false;
    }
    result = _stack->Peek();
    return true;
}

bool Automaton::TryTransit(IState* source, IState*& target) {
    target = nullptr;
    std::span<ITransition* const> transitions;
    if (!_table->TryGetTransitions(source, transitions))
        return false;

    for (ITransition* transition : transitions) {
        if (!transition->IsValid())
            continue;
        // False means "to previous", which pops without pushing the state it leaves: from an empty
        // stack, A to B pushes A, and going back pops A and leaves the stack empty again.
        if (transition->TryGetTarget(target)) {
            _stack->Push(source);
            return true;
        }
        // Back to the previous state: with no history left, let a lower-priority transition act.
        if (_stack->Count() <= 0)
            continue;
        target = _stack->Pop();
        return true;
    }
    return false;
}

void Automaton::TransitTo(IState* nextState) {
    _currentState->OnExit();
    OnTransitioning.Raise();
    _currentState = nextState;
    OnTransitioned.Raise();
    _currentState->OnEntry();
}

} // namespace Thornvale::Commons::PushdownAutomaton
