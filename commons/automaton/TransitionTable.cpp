/*
 * Turns the declared collections into a lookup from source state to ranked transitions. The
 * builder creates collections through AddFrom and AddFromAny, and Build first completes the set of
 * all states, then expands each collection into the table through Append. Lookups afterwards only
 * read the table.
 */
#include "commons/automaton/TransitionTable.h"

#include <utility>

#include "commons/automaton/ArgumentNullException.h"

namespace Thornvale::Commons::PushdownAutomaton {

bool TransitionTable::TryGetTransitions(IState* source, std::span<ITransition* const>& transitions) const {
    const auto found = _transitions.find(source);
    if (found == _transitions.end()) {
        transitions = {};
        return false;
    }
    // The span views the stored vector directly, so nothing is copied.
    transitions = found->second;
    return true;
}

void TransitionTable::Append(IState* source, std::shared_ptr<ITransition> transition) {
    // Takes the raw pointer before the next line moves the shared_ptr away; _owned is what keeps
    // that pointer valid.
    _transitions[source].push_back(transition.get());
    _owned.push_back(std::move(transition));
}

TransitionTable::Builder::Builder() : _allStates(std::make_shared<StateSet>()) {}

TransitionCollection& TransitionTable::Builder::AddFrom(std::initializer_list<IState*> sources) {
    for (IState* source : sources) {
        // A null source would declare transitions that can never fire: fail where it is written.
        if (source == nullptr)
            throw ArgumentNullException("source");
    }
    auto sourceSet = std::make_shared<const StateSet>(sources);
    _collections.push_back(std::make_unique<TransitionCollection>(std::move(sourceSet), StateSet{}));
    return *_collections.back();
}

TransitionCollection& TransitionTable::Builder::AddFromAny(std::initializer_list<IState*> except) {
    // Shares _allStates itself rather than a copy, so states added during Build still become
    // sources of this collection.
    _collections.push_back(std::make_unique<TransitionCollection>(_allStates, StateSet(except)));
    return *_collections.back();
}

std::unique_ptr<TransitionTable> TransitionTable::Builder::Build() {
    // States() copies, so a FromAny collection (whose sources are _allStates) is safe to add in.
    for (const auto& collection : _collections)
        _allStates->AddAll(collection->States());

    // The constructor is private, so std::make_unique could not call it; the nested Builder can.
    std::unique_ptr<TransitionTable> table(new TransitionTable());
    // This needs its own loop after the set is complete: an early FromAny collection must also
    // cover states that only later collections name. Pairs returns fresh copies, so moving out of
    // them leaves the collections intact for another Build.
    for (const auto& collection : _collections) {
        for (auto& [source, transition] : collection->Pairs())
            table->Append(source, std::move(transition));
    }
    return table;
}

} // namespace Thornvale::Commons::PushdownAutomaton
