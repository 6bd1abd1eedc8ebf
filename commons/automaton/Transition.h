#pragma once
// A transition guarded by a list of conditions, either forward to a target state or back to the
// state the automaton left most recently. Guards are polled on every tick of the automaton.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "commons/automaton/ITransition.h"

namespace Thornvale::Commons::PushdownAutomaton {

class Transition : public ITransition {
public:
    // An empty guard (default-constructed or nullptr) counts as satisfied.
    using Guard = std::function<bool()>;

    static const std::string DEFAULT_NAME; // "Empty description"

    // Forward transitions. A null target throws ArgumentNullException("target"): the automaton
    // would otherwise make null its current state and call hooks on it.
    Transition(IState* target, Guard guard, std::initializer_list<Guard> guards = {});
    Transition(std::string name, IState* target, Guard guard, std::initializer_list<Guard> guards = {});
    // Transitions to the previous state.
    explicit Transition(Guard guard, std::initializer_list<Guard> guards = {});
    Transition(std::string name, Guard guard, std::initializer_list<Guard> guards = {});

    // Guards in order; stops at the first that returns false.
    bool IsValid() const override;
    bool TryGetTarget(IState*& result) const override;

    // A label for people reading or debugging the graph; the automaton does not use it.
    const std::string& Description() const { return _conditionDescrip; }
    bool HasTarget() const { return _hasTarget; }

private:
    Transition(std::string name, bool hasTarget, IState* target, Guard guard,
               std::initializer_list<Guard> guards);

    std::string _conditionDescrip;
    bool _hasTarget;
    IState* _target;
    std::vector<Guard> _conditions;
};

} // namespace Thornvale::Commons::PushdownAutomaton
