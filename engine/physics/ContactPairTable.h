#pragma once
// Internal to the physics world: the touching-children count of every collider pair that may meet
// in several contacts (a chain has one contact per segment), in one flat open-addressing table.
// A pair that begins or ends touching costs no allocation once the table has grown to the number
// of pairs that touch at once; it is looked up by key only, never iterated, so nothing depends on
// where a pair sits.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class ContactPairTable {
public:
    struct Pair {
        std::uint64_t key = 0; // 0: the slot is empty (collider numbers start at 1)
        int touchingChildren = 0;
        std::uint64_t persistStep = 0;
    };

    // The pair's entry, made (with a count of zero) when it has none. Valid until the next call.
    Pair& FindOrAdd(std::uint64_t key);
    // The pair's entry, or null.
    Pair* Find(std::uint64_t key);
    void Erase(std::uint64_t key);
    std::size_t Size() const { return _size; }

private:
    std::size_t SlotOf(std::uint64_t key) const;
    void Grow();

    std::vector<Pair> _slots; // a power of two long, at most half full
    std::size_t _size = 0;
};

} // namespace engine
