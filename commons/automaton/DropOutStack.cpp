/*
 * Keeps the states in a ring of slots, where _topIndex and _count together mark the live entries.
 * Push and Pop move both fields, Peek only reads, and every step down the ring goes through
 * SlotBelow.
 */
#include "commons/automaton/DropOutStack.h"

#include <algorithm>

#include "commons/automaton/EmptyStackException.h"

namespace Thornvale::Commons::PushdownAutomaton {

DropOutStack::DropOutStack(int capacity)
    : _states(static_cast<std::size_t>(std::max(capacity, 0)), nullptr) {}

int DropOutStack::SlotBelow(int index) const {
    // Adding Capacity() keeps the left side from going negative: with 3 slots, index 0 gives (0 +
    // 3 - 1) % 3 = 2. Capacity 0 never gets here, because Push then leaves _count at 0 and the
    // callers throw first.
    return (index + Capacity() - 1) % Capacity();
}

IState* DropOutStack::Peek() const {
    if (_count == 0)
        throw EmptyStackException("Peek on an empty drop-out stack.");
    return _states[static_cast<std::size_t>(SlotBelow(_topIndex))];
}

IState* DropOutStack::Pop() {
    if (_count == 0)
        throw EmptyStackException("Pop on an empty drop-out stack.");
    _topIndex = SlotBelow(_topIndex);
    --_count;
    return _states[static_cast<std::size_t>(_topIndex)];
}

void DropOutStack::Push(IState* state) {
    if (Capacity() == 0)
        return;
    _states[static_cast<std::size_t>(_topIndex)] = state;
    _topIndex = (_topIndex + 1) % Capacity();
    // When full, the write above has just replaced the oldest entry, so the count stays.
    if (_count < Capacity())
        ++_count;
}

void DropOutStack::Clear() {
    // The slots keep their old pointers, but with a count of 0 neither Peek nor Pop reaches them.
    _count = 0;
    _topIndex = 0;
}

} // namespace Thornvale::Commons::PushdownAutomaton
