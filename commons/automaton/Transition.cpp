/*
 * Builds guarded transitions and answers whether they may fire and where they lead. The public
 * constructors all delegate to the private one, which checks the target and joins the guards into
 * a single list. IsValid and TryGetTarget only read what was stored there.
 */
#include "commons/automaton/Transition.h"

#include <utility>

#include "commons/automaton/ArgumentNullException.h"

namespace Thornvale::Commons::PushdownAutomaton {

const std::string Transition::DEFAULT_NAME = "Empty description";

Transition::Transition(IState* target, Guard guard, std::initializer_list<Guard> guards)
    : Transition(DEFAULT_NAME, true, target, std::move(guard), guards) {}

Transition::Transition(std::string name, IState* target, Guard guard, std::initializer_list<Guard> guards)
    : Transition(std::move(name), true, target, std::move(guard), guards) {}

Transition::Transition(Guard guard, std::initializer_list<Guard> guards)
    : Transition(DEFAULT_NAME, false, nullptr, std::move(guard), guards) {}

Transition::Transition(std::string name, Guard guard, std::initializer_list<Guard> guards)
    : Transition(std::move(name), false, nullptr, std::move(guard), guards) {}

Transition::Transition(std::string name, bool hasTarget, IState* target, Guard guard,
                       std::initializer_list<Guard> guards)
    : _conditionDescrip(std::move(name)), _hasTarget(hasTarget), _target(target) {
    // Tests the flag as well as the pointer, since a transition to the previous state passes null
    // on purpose.
    if (hasTarget && target == nullptr)
        throw ArgumentNullException("target");
    _conditions.reserve(guards.size() + 1);
    // The separate first guard goes in front, so it is also the first one polled.
    _conditions.push_back(std::move(guard));
    _conditions.insert(_conditions.end(), guards.begin(), guards.end());
}

bool Transition::IsValid() const {
    for (const Guard& guard : _conditions) {
        // Calling an empty std::function throws std::bad_function_call, so emptiness is tested
        // before the call.
        if (guard && !guard())
            return false;
    }
    return true;
}

bool Transition::TryGetTarget(IState*& result) const {
    result = _hasTarget ? _target : nullptr;
    return _hasTarget;
}

} // namespace Thornvale::Commons::PushdownAutomaton
