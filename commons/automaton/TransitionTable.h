#pragma once
// The automaton's transitions by source state, each list in priority order. Built once by
// TransitionTable::Builder from its collections:
//   for each collection in creation order, for each of its (non-excluded) sources, its transitions
//   in declaration order are appended to that source's list.
// So a source's transitions are ranked by collection creation order, then declaration order, and
// an earlier FromAny collection outranks a state's own later From collection.
#include <concepts>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "commons/automaton/ITransitionFunction.h"
#include "commons/automaton/StateSet.h"
#include "commons/automaton/TransitionCollection.h"

namespace Thornvale::Commons::PushdownAutomaton {

class TransitionTable : public ITransitionFunction {
public:
    class Builder {
    public:
        Builder();

        template <std::convertible_to<IState*>... States>
        TransitionCollection& From(IState* source, States... sources) {
            return AddFrom({source, static_cast<IState*>(sources)...});
        }
        // Sources: every state named by any collection that has a transition (as a source, an
        // excluded state or a forward target), as that set stands when Build runs, minus `except`.
        template <std::convertible_to<IState*>... States> TransitionCollection& FromAny(States... except) {
            return AddFromAny({static_cast<IState*>(except)...});
        }

        // May be called again after more declarations; each call builds a fresh table.
        std::unique_ptr<TransitionTable> Build();

    private:
        TransitionCollection& AddFrom(std::initializer_list<IState*> sources);
        TransitionCollection& AddFromAny(std::initializer_list<IState*> except);

        // unique_ptr: the builder hands out references that must survive later declarations.
        std::vector<std::unique_ptr<TransitionCollection>> _collections;
        std::shared_ptr<StateSet> _allStates;
    };

    bool TryGetTransitions(IState* source, std::span<ITransition* const>& transitions) const override;

private:
    TransitionTable() = default;
    void Append(IState* source, std::shared_ptr<ITransition> transition);

    // Looked up by address only, never iterated, so the hash order cannot leak into behaviour.
    std::unordered_map<IState*, std::vector<ITransition*>> _transitions;
    std::vector<std::shared_ptr<ITransition>> _owned; // keeps the transitions alive past the builder
};

} // namespace Thornvale::Commons::PushdownAutomaton
