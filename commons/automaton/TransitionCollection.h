#pragma once
// A group of transitions that share their source states, declared fluently:
//   builder.From(&walk, &run).To(&jump, canJump).ToPrevious(landed);
// Sources are either a fixed set (From) or, for FromAny, the builder's set of all states, which is
// only complete once the table is built; the collection shares that set, so it sees it grow.
#include <concepts>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/automaton/StateSet.h"
#include "commons/automaton/Transition.h"

namespace Thornvale::Commons::PushdownAutomaton {

class TransitionCollection {
public:
    using Guard = Transition::Guard;
    // One (source, transition) entry for every source that is not excluded and every transition.
    using Pair = std::pair<IState*, std::shared_ptr<ITransition>>;

    // `sources` null throws ArgumentNullException("sources").
    TransitionCollection(std::shared_ptr<const StateSet> sources, StateSet exclude);

    template <std::convertible_to<Guard>... Guards>
    TransitionCollection& To(IState* target, Guard guard, Guards&&... guards) {
        return AddForward(Transition::DEFAULT_NAME, target, std::move(guard),
                          {Guard(std::forward<Guards>(guards))...});
    }
    template <std::convertible_to<Guard>... Guards>
    TransitionCollection& To(std::string transitionName, IState* target, Guard guard, Guards&&... guards) {
        return AddForward(std::move(transitionName), target, std::move(guard),
                          {Guard(std::forward<Guards>(guards))...});
    }
    template <std::convertible_to<Guard>... Guards>
    TransitionCollection& ToPrevious(Guard guard, Guards&&... guards) {
        return AddToPrevious(Transition::DEFAULT_NAME, std::move(guard),
                             {Guard(std::forward<Guards>(guards))...});
    }
    template <std::convertible_to<Guard>... Guards>
    TransitionCollection& ToPrevious(std::string transitionName, Guard guard, Guards&&... guards) {
        return AddToPrevious(std::move(transitionName), std::move(guard),
                             {Guard(std::forward<Guards>(guards))...});
    }

    // Every state this collection names: empty while it has no transition (such a collection
    // declares nothing, so it must not widen FromAny); else sources, excluded states, targets.
    StateSet States() const;

    std::vector<Pair> Pairs() const;

private:
    TransitionCollection& AddForward(std::string name, IState* target, Guard guard,
                                     std::initializer_list<Guard> guards);
    TransitionCollection& AddToPrevious(std::string name, Guard guard, std::initializer_list<Guard> guards);

    std::vector<std::shared_ptr<ITransition>> _transitions;
    StateSet _targets;
    StateSet _exclude;
    std::shared_ptr<const StateSet> _sources;
};

} // namespace Thornvale::Commons::PushdownAutomaton
