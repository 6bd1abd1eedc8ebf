#pragma once
// The pools whose objects belong to one level (soldiers, enemies, splats, zones): everything
// they handed out is taken back when a level starts, in the order the pools were added. One list
// per level builder, filled by the content that wires the scene, so a new kind of pooled piece
// joins the level's reset by being added here.
#include <vector>

class LevelPools {
public:
    // A pool with ReturnAllPooled(); null is ignored. The pool outlives the list.
    template <class Pool> void Add(Pool* pool) {
        if (pool)
            _pools.push_back({pool, [](void* p) { static_cast<Pool*>(p)->ReturnAllPooled(); }});
    }
    void ReturnAll() const {
        for (const Entry& entry : _pools)
            entry.returnAll(entry.pool);
    }
    std::size_t Count() const { return _pools.size(); }
    bool operator==(const LevelPools&) const = default;

private:
    struct Entry {
        void* pool;
        void (*returnAll)(void*);

        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> _pools;
};
