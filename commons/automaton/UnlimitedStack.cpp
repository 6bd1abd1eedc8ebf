/*
 * Stores the states in a vector whose back is the top of the stack. Peek and Pop test for
 * emptiness before touching the back, which is undefined on an empty vector.
 */
#include "commons/automaton/UnlimitedStack.h"

#include "commons/automaton/InvalidOperationException.h"

namespace Thornvale::Commons::PushdownAutomaton {

int UnlimitedStack::Count() const {
    return static_cast<int>(_states.size());
}

IState* UnlimitedStack::Peek() const {
    if (_states.empty())
        throw InvalidOperationException("Peek on an empty state stack.");
    return _states.back();
}

IState* UnlimitedStack::Pop() {
    if (_states.empty())
        throw InvalidOperationException("Pop on an empty state stack.");
    // Copied out first because pop_back returns nothing.
    IState* top = _states.back();
    _states.pop_back();
    return top;
}

void UnlimitedStack::Push(IState* state) {
    _states.push_back(state);
}

void UnlimitedStack::Clear() {
    _states.clear();
}

} // namespace Thornvale::Commons::PushdownAutomaton
