/*
 * Lets drawable components join and leave without searching, because each one stores its own slot.
 * Members() folds those changes into entry order and renumbers the slots.
 */
#include "engine/scene/RenderList.h"

#include <algorithm>

#include "engine/scene/Component.h"

namespace engine {

void RenderList::Join(Component& c) {
    if (c._renderSlot != kNoSlot)
        return;
    // The top bit marks an index into _joined: the third join after a fold stores 2 plus that bit.
    c._renderSlot = _joined.size() | kJoinedBit;
    _joined.push_back(&c);
}

void RenderList::Leave(Component& c) {
    if (c._renderSlot == kNoSlot)
        return;
    if (c._renderSlot & kJoinedBit)
        _joined[c._renderSlot & ~kJoinedBit] = nullptr;
    else
        _members[c._renderSlot] = nullptr;
    c._renderSlot = kNoSlot;
    ++_holes;
}

bool RenderList::Contains(const Component& c) const {
    return c._renderSlot != kNoSlot;
}

// A Leave() while the returned list is being walked nulls its entry in place.
const std::vector<Component*>& RenderList::Members() {
    if (_joined.empty() && _holes == 0)
        return _members;
    auto byEntry = [](const Component* a, const Component* b) { return a->_entry < b->_entry; };
    // Nulls go first because byEntry dereferences both pointers.
    std::erase(_joined, nullptr);
    std::sort(_joined.begin(), _joined.end(), byEntry);
    _merged.clear();
    std::size_t j = 0;
    for (Component* m : _members) {
        if (m == nullptr)
            continue;
        // With members 2 and 5 and joined 3 and 9, 3 goes in before 5 and 9 is appended after the
        // loop.
        for (; j < _joined.size() && _joined[j]->_entry < m->_entry; ++j)
            _merged.push_back(_joined[j]);
        _merged.push_back(m);
    }
    _merged.insert(_merged.end(), _joined.begin() + static_cast<std::ptrdiff_t>(j), _joined.end());
    _members.swap(_merged);
    // Positions have shifted; with a stale slot, Leave() would null another component.
    for (std::size_t i = 0; i < _members.size(); ++i)
        _members[i]->_renderSlot = i;
    _joined.clear();
    _holes = 0;
    return _members;
}

} // namespace engine
