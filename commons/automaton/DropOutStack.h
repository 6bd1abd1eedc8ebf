#pragma once
// A fixed-capacity stack of states that, when full, overwrites its oldest entry: the automaton
// then remembers only the most recent `capacity` states it has left. A ring buffer, so pushing
// never allocates; a capacity of 0 (or less) remembers nothing.
#include <vector>

#include "commons/automaton/IStateStack.h"

namespace Thornvale::Commons::PushdownAutomaton {

class DropOutStack : public IStateStack {
public:
    explicit DropOutStack(int capacity);

    int Count() const override { return _count; }
    int Capacity() const { return static_cast<int>(_states.size()); }
    // Both throw EmptyStackException when the stack is empty.
    IState* Peek() const override;
    IState* Pop() override;
    void Push(IState* state) override;
    void Clear() override;

private:
    int SlotBelow(int index) const;

    std::vector<IState*> _states;
    int _topIndex = 0; // the slot the next push writes
    int _count = 0;
};

} // namespace Thornvale::Commons::PushdownAutomaton
