/*
 * Gives each automaton a newly built table and a stack of its own; the overloads differ only in
 * whether that history is unlimited or drops its oldest states.
 */
#include "commons/automaton/AutomatonBuilder.h"

#include <memory>

#include "commons/automaton/DropOutStack.h"
#include "commons/automaton/UnlimitedStack.h"

namespace Thornvale::Commons::PushdownAutomaton {

Automaton AutomatonBuilder::Build(IState* initialState) {
    return Automaton(initialState, _tableBuilder.Build(), std::make_unique<UnlimitedStack>());
}

Automaton AutomatonBuilder::Build(IState* initialState, int stackCapacity) {
    return Automaton(initialState, _tableBuilder.Build(), std::make_unique<DropOutStack>(stackCapacity));
}

} // namespace Thornvale::Commons::PushdownAutomaton
