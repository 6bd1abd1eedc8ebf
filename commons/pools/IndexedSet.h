#pragma once
// A set of object pointers with constant-time add, remove and membership test, and an iteration
// order that depends only on the sequence of operations, never on pointer values: elements are
// kept in a dense array in the order they were added, and removing one moves the last element
// into the freed place ("swap-remove"). Game outcomes that walk a set (a pool's soldiers, the
// order in which a level reset takes objects back) are therefore reproducible run after run.
//
// Membership is found through an open-addressing hash index beside the array. Neither the array
// nor the index ever shrinks, so once a set has held its largest number of elements, adding and
// removing allocate nothing.
//
// Elements are addressed by index too (`operator[]`, `Count()`), so a walk by index stays valid
// while elements are appended during it. Iteration is forward only and deliberately not over
// contiguous memory: no std::span can be taken of a live set, whose removals would pull the
// elements out from under a walk over that span.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace Thornvale::Commons::Pools {

template <class T> class IndexedSet {
public:
    class const_iterator {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T* const&;

        const_iterator() = default;
        reference operator*() const { return *_at; }
        const_iterator& operator++() {
            ++_at;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++_at;
            return before;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        friend class IndexedSet;
        explicit const_iterator(typename std::vector<T*>::const_iterator at) : _at(at) {}
        typename std::vector<T*>::const_iterator _at{};
    };

    std::size_t Count() const { return _items.size(); }
    bool Empty() const { return _items.empty(); }
    T* operator[](std::size_t index) const { return _items[index]; }
    const_iterator begin() const { return const_iterator(_items.begin()); }
    const_iterator end() const { return const_iterator(_items.end()); }

    bool Contains(const T* item) const { return item != nullptr && FindSlot(item) != kNone; }

    // Appends `item` at the end of the order. False (and no change) when it is null or present.
    bool Add(T* item) {
        if (item == nullptr || Contains(item))
            return false;
        if ((_items.size() + 1) * 2 > _slots.size())
            Rehash(_slots.empty() ? kInitialSlots : _slots.size() * 2);
        _items.push_back(item);
        Place(item, static_cast<std::uint32_t>(_items.size() - 1));
        return true;
    }

    // Removes `item`; the last element takes its place in the order. False when absent.
    bool Remove(const T* item) {
        if (item == nullptr)
            return false;
        const std::size_t slot = FindSlot(item);
        if (slot == kNone)
            return false;
        const std::uint32_t index = _slots[slot].index;
        EraseSlot(slot);
        T* last = _items.back();
        _items.pop_back();
        if (index < _items.size()) {
            _items[index] = last;
            _slots[FindSlot(last)].index = index;
        }
        return true;
    }

    // Empties the set; its memory is kept for the next fill.
    void Clear() {
        _items.clear();
        for (Slot& s : _slots)
            s = Slot{};
    }

    // Makes room for `count` elements up front.
    void Reserve(std::size_t count) {
        _items.reserve(count);
        std::size_t slots = _slots.empty() ? kInitialSlots : _slots.size();
        while (count * 2 > slots)
            slots *= 2;
        if (slots != _slots.size())
            Rehash(slots);
    }

private:
    struct Slot {
        const T* key = nullptr; // null: empty
        std::uint32_t index = 0;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kInitialSlots = 16;

    std::size_t Mask() const { return _slots.size() - 1; }
    std::size_t Home(const T* key) const {
        // Fibonacci hashing spreads aligned addresses over the table.
        auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & Mask();
    }

    std::size_t FindSlot(const T* key) const {
        if (_slots.empty())
            return kNone;
        for (std::size_t i = Home(key);; i = (i + 1) & Mask()) {
            if (_slots[i].key == key)
                return i;
            if (_slots[i].key == nullptr)
                return kNone;
        }
    }

    void Place(const T* key, std::uint32_t index) {
        std::size_t i = Home(key);
        while (_slots[i].key != nullptr)
            i = (i + 1) & Mask();
        _slots[i] = Slot{key, index};
    }

    // Linear-probing deletion without tombstones: later entries of the same run move back so
    // that every lookup still finds its key before an empty slot.
    void EraseSlot(std::size_t hole) {
        std::size_t i = hole;
        for (;;) {
            i = (i + 1) & Mask();
            if (_slots[i].key == nullptr)
                break;
            const std::size_t home = Home(_slots[i].key);
            // Move the entry when its home does not lie cyclically in (hole, i].
            const bool homeBetween = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
            if (!homeBetween) {
                _slots[hole] = _slots[i];
                hole = i;
            }
        }
        _slots[hole] = Slot{};
    }

    void Rehash(std::size_t slotCount) {
        _slots.assign(slotCount, Slot{});
        for (std::size_t i = 0; i < _items.size(); ++i)
            Place(_items[i], static_cast<std::uint32_t>(i));
    }

    std::vector<T*> _items;
    std::vector<Slot> _slots; // size is a power of two, at most half full
};

} // namespace Thornvale::Commons::Pools
