#pragma once
// A set of states that iterates in insertion order. The table is built by walking these sets, so
// a hash set of pointers would make the build order depend on addresses; the hash set here only
// answers "is it in", the vector decides the order.
#include <cstddef>
#include <initializer_list>
#include <unordered_set>
#include <vector>

namespace Thornvale::Commons::PushdownAutomaton {

class IState;

class StateSet {
public:
    StateSet() = default;
    StateSet(std::initializer_list<IState*> states) {
        for (IState* state : states)
            Add(state);
    }

    // False when the state was already there (the set keeps its first position).
    bool Add(IState* state) {
        if (!_members.insert(state).second)
            return false;
        _order.push_back(state);
        return true;
    }
    void AddAll(const StateSet& other) {
        for (IState* state : other)
            Add(state);
    }
    bool Contains(IState* state) const { return _members.contains(state); }
    std::size_t Size() const { return _order.size(); }
    bool Empty() const { return _order.empty(); }

    std::vector<IState*>::const_iterator begin() const { return _order.begin(); }
    std::vector<IState*>::const_iterator end() const { return _order.end(); }

private:
    std::vector<IState*> _order;
    std::unordered_set<IState*> _members;
};

} // namespace Thornvale::Commons::PushdownAutomaton
