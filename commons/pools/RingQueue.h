#pragma once
// A first-in first-out queue on a ring buffer. Unlike std::deque, which frees and allocates
// blocks as its front and back travel, it keeps one buffer that only grows, so a queue that has
// reached its largest length pushes and pops without touching the heap.
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Thornvale::Commons::Pools {

template <class T> class RingQueue {
public:
    std::size_t Count() const { return _count; }
    bool Empty() const { return _count == 0; }

    void Enqueue(T value) {
        if (_count == _buffer.size())
            Grow();
        _buffer[(_head + _count) & (_buffer.size() - 1)] = std::move(value);
        ++_count;
    }

    // Takes the element that has waited longest.
    T Dequeue() {
        if (_count == 0)
            throw std::out_of_range("RingQueue::Dequeue on an empty queue");
        T value = std::move(_buffer[_head]);
        _head = (_head + 1) & (_buffer.size() - 1);
        --_count;
        return value;
    }

    // Element `i` counted from the head (0 = next to leave).
    const T& operator[](std::size_t i) const { return _buffer[(_head + i) & (_buffer.size() - 1)]; }

    void Clear() {
        _head = 0;
        _count = 0;
    }

private:
    void Grow() {
        std::vector<T> bigger(_buffer.empty() ? 16 : _buffer.size() * 2);
        for (std::size_t i = 0; i < _count; ++i)
            bigger[i] = std::move(_buffer[(_head + i) & (_buffer.size() - 1)]);
        _buffer.swap(bigger);
        _head = 0;
    }

    std::vector<T> _buffer; // size is zero or a power of two
    std::size_t _head = 0;
    std::size_t _count = 0;
};

} // namespace Thornvale::Commons::Pools
