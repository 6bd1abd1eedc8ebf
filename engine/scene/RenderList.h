#pragma once
// The scene's list of what can be drawn: every enabled component on an active node whose class
// draws (RenderKind), joined when it is enabled and left when it is disabled or destroyed, so a
// renderer walks only these instead of every component of the scene. Members() gives them in the
// order they entered the scene (later ones on top, for the interface); a frame's joins and
// leaves are folded in when it is next asked for, with one merge and no sort of the whole list.
#include <cstddef>
#include <vector>

namespace engine {

class Component;

class RenderList {
public:
    void Join(Component& c);
    void Leave(Component& c);
    const std::vector<Component*>& Members();
    bool Contains(const Component& c) const;

private:
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    static constexpr std::size_t kJoinedBit = ~(kNoSlot >> 1); // the slot is in _joined

    std::vector<Component*> _members; // in entry order; a member that left is null until folded
    std::vector<Component*> _joined;  // joined since the last fold, in any order
    std::vector<Component*> _merged;  // scratch of the fold
    std::size_t _holes = 0;
};

} // namespace engine
