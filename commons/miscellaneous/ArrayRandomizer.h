#pragma once
// Draws the elements of the caller's array in random order without repetition, draft after
// draft: an incremental Fisher-Yates shuffle done in place, so each draft starts from the order
// the last one left. The array must not be empty.
#include <cstddef>
#include <span>
#include <stdexcept>
#include <utility>

#include "engine/core/Random.h"

namespace Thornvale::Commons::Miscellaneous {

template <class T> class ArrayRandomizer {
public:
    explicit ArrayRandomizer(std::span<T> array) : _array(array) {}

    // Begins a new draft: the next call draws from the whole array again.
    void NewDraft() { _sequentialIndex = 0; }

    T GetRandomElement() {
        if (_array.empty())
            throw std::out_of_range("ArrayRandomizer needs a non-empty array");
        const int count = static_cast<int>(_array.size());
        if (_sequentialIndex >= count)
            NewDraft();
        const int r = engine::Random::Range(_sequentialIndex, count);
        std::swap(_array[static_cast<std::size_t>(_sequentialIndex)], _array[static_cast<std::size_t>(r)]);
        return _array[static_cast<std::size_t>(_sequentialIndex++)];
    }

private:
    std::span<T> _array;      // the caller's array, reordered in place
    int _sequentialIndex = 0; // elements drawn in the current draft
};

} // namespace Thornvale::Commons::Miscellaneous
