/*
 * Gathers transitions for a shared group of sources and later expands them into single source and
 * transition pairs. The two Add methods fill the list and return the collection so that calls can
 * be chained; States and Pairs then read it. When the source set is shared with a builder, Pairs
 * reflects whatever that set holds at the time of the call.
 */
#include "commons/automaton/TransitionCollection.h"

#include "commons/automaton/ArgumentNullException.h"

namespace Thornvale::Commons::PushdownAutomaton {

TransitionCollection::TransitionCollection(std::shared_ptr<const StateSet> sources, StateSet exclude)
    : _exclude(std::move(exclude)), _sources(std::move(sources)) {
    // Both States and Pairs dereference the set without a check, so null has to be stopped here.
    if (!_sources)
        throw ArgumentNullException("sources");
}

TransitionCollection& TransitionCollection::AddForward(std::string name, IState* target, Guard guard,
                                                       std::initializer_list<Guard> guards) {
    // Built first: a rejected (null) target must leave the collection untouched.
    auto transition = std::make_shared<Transition>(std::move(name), target, std::move(guard), guards);
    _targets.Add(target);
    _transitions.push_back(std::move(transition));
    return *this;
}

TransitionCollection& TransitionCollection::AddToPrevious(std::string name, Guard guard,
                                                          std::initializer_list<Guard> guards) {
    _transitions.push_back(std::make_shared<Transition>(std::move(name), std::move(guard), guards));
    return *this;
}

StateSet TransitionCollection::States() const {
    StateSet states;
    if (_transitions.empty())
        return states;
    states.AddAll(*_sources);
    states.AddAll(_exclude);
    states.AddAll(_targets);
    return states;
}

std::vector<TransitionCollection::Pair> TransitionCollection::Pairs() const {
    std::vector<Pair> pairs;
    for (IState* source : *_sources) {
        if (_exclude.Contains(source))
            continue;
        // Each pair shares the same transition object: 2 remaining sources and 3 transitions give
        // 6 pairs but still only 3 transitions, so a guard's own state is common to all sources.
        for (const auto& transition : _transitions)
            pairs.emplace_back(source, transition);
    }
    return pairs;
}

} // namespace Thornvale::Commons::PushdownAutomaton
