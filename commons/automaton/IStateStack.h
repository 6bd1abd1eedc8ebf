#pragma once
// The history of states the automaton has left by forward transitions, most recent on top.

namespace Thornvale::Commons::PushdownAutomaton {

class IState;

class IStateStack {
public:
    virtual ~IStateStack() = default;

    virtual int Count() const = 0;
    // Peek and Pop on an empty stack throw; the automaton checks Count first.
    virtual IState* Peek() const = 0;
    virtual IState* Pop() = 0;
    virtual void Push(IState* state) = 0;
    virtual void Clear() = 0;
};

} // namespace Thornvale::Commons::PushdownAutomaton
