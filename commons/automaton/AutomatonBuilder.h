#pragma once
// Fluent construction of an Automaton: declare transitions with From/FromAny, then Build.
// The builder can build several automata from the same declarations; each gets its own table.
#include <concepts>

#include "commons/automaton/Automaton.h"
#include "commons/automaton/TransitionTable.h"

namespace Thornvale::Commons::PushdownAutomaton {

class AutomatonBuilder {
public:
    // A collection whose sources are `source` and every state of `sources` (duplicates collapse).
    template <std::convertible_to<IState*>... States>
    TransitionCollection& From(IState* source, States... sources) {
        return _tableBuilder.From(source, sources...);
    }
    // A collection whose sources are all the automaton's states (see TransitionTable::Builder)
    // except those listed.
    template <std::convertible_to<IState*>... States> TransitionCollection& FromAny(States... except) {
        return _tableBuilder.FromAny(except...);
    }

    // Remembers every state left by a forward transition.
    Automaton Build(IState* initialState);
    // Remembers only the `stackCapacity` most recent states (none when 0 or less).
    Automaton Build(IState* initialState, int stackCapacity);

private:
    TransitionTable::Builder _tableBuilder;
};

} // namespace Thornvale::Commons::PushdownAutomaton
