#pragma once
// Chooses where the army's count stands. The counter knows the army and its label; what the count
// must keep clear of (recruits waiting in their caves, the soil the player digs next) is known a
// layer up, so the choice is handed in from there.
#include "engine/math/Vec3.h"

namespace engine {
class TextLabel;
}

class IArmyCountPlace {
public:
    virtual ~IArmyCountPlace() = default;
    // The world position for the count's centre this frame; `now` is where it stands, `fresh` is
    // true for a new army (a level's start), when nothing chosen before still counts.
    virtual engine::Vec3 Where(const engine::TextLabel& count, engine::Vec3 now, bool fresh) = 0;
};
