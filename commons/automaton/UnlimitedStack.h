#pragma once
// A growable last-in first-out stack of states: the automaton remembers every state it has left.
#include <vector>

#include "commons/automaton/IStateStack.h"

namespace Thornvale::Commons::PushdownAutomaton {

class UnlimitedStack : public IStateStack {
public:
    int Count() const override;
    // Both throw InvalidOperationException when the stack is empty.
    IState* Peek() const override;
    IState* Pop() override;
    void Push(IState* state) override;
    void Clear() override;

private:
    std::vector<IState*> _states;
};

} // namespace Thornvale::Commons::PushdownAutomaton
