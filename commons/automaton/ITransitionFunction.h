#pragma once
// Maps a source state to its outgoing transitions in priority order (first valid one wins).
#include <span>

namespace Thornvale::Commons::PushdownAutomaton {

class IState;
class ITransition;

class ITransitionFunction {
public:
    virtual ~ITransitionFunction() = default;

    // False (and an empty span) when `source` has no transitions at all. The span stays valid
    // as long as the function object lives and is not changed.
    virtual bool TryGetTransitions(IState* source, std::span<ITransition* const>& transitions) const = 0;
};

} // namespace Thornvale::Commons::PushdownAutomaton
