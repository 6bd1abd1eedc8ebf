#include "engine/physics/ContactPairTable.h"

namespace engine {

std::size_t ContactPairTable::SlotOf(std::uint64_t key) const {
    // Keys are two creation numbers side by side; a multiplicative mix spreads them over the slots.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 17) & (_slots.size() - 1);
}

ContactPairTable::Pair* ContactPairTable::Find(std::uint64_t key) {
    if (_slots.empty())
        return nullptr;
    for (std::size_t i = SlotOf(key);; i = (i + 1) & (_slots.size() - 1)) {
        if (_slots[i].key == key)
            return &_slots[i];
        if (_slots[i].key == 0)
            return nullptr;
    }
}

ContactPairTable::Pair& ContactPairTable::FindOrAdd(std::uint64_t key) {
    if ((_size + 1) * 2 > _slots.size())
        Grow();
    std::size_t i = SlotOf(key);
    for (; _slots[i].key != 0; i = (i + 1) & (_slots.size() - 1))
        if (_slots[i].key == key)
            return _slots[i];
    ++_size;
    _slots[i] = Pair{key, 0, 0};
    return _slots[i];
}

void ContactPairTable::Erase(std::uint64_t key) {
    if (_slots.empty())
        return;
    const std::size_t mask = _slots.size() - 1;
    std::size_t hole = SlotOf(key);
    while (_slots[hole].key != key) {
        if (_slots[hole].key == 0)
            return;
        hole = (hole + 1) & mask;
    }
    // Backward shift: every later entry of the run that may move into the hole does, so lookups
    // never need markers for removed entries.
    for (std::size_t next = (hole + 1) & mask; _slots[next].key != 0; next = (next + 1) & mask) {
        const std::size_t home = SlotOf(_slots[next].key);
        const bool homeAfterHole = ((next - home) & mask) < ((next - hole) & mask);
        if (homeAfterHole)
            continue;
        _slots[hole] = _slots[next];
        hole = next;
    }
    _slots[hole] = Pair{};
    --_size;
}

void ContactPairTable::Grow() {
    std::vector<Pair> old(_slots.empty() ? 64 : _slots.size() * 2);
    old.swap(_slots);
    _size = 0;
    for (const Pair& p : old) {
        if (p.key == 0)
            continue;
        Pair& moved = FindOrAdd(p.key);
        moved = p;
    }
}

} // namespace engine
