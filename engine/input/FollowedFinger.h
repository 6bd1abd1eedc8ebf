#pragma once
// The one finger a touch control follows. Fingers are told apart by their id, not by their place
// in the touch list: when the first finger lifts, a second one still down moves up to index 0,
// and reading it as the same touch would jump across the whole distance between the two fingers.
// So a finger that goes down while another is followed is ignored for its whole life, and a new
// finger is taken up only when it begins while the followed one is off the screen.
#include "engine/input/Input.h"

namespace engine {

class FollowedFinger {
public:
    // The followed finger's touch this frame; false when it is not on the screen and no finger
    // began to take its place.
    bool Find(const Input& input, Touch& out);
    // Follows the first touch the next Find sees, in whatever phase: for a control that starts
    // listening while a finger may already be down.
    void AdoptNextTouch() {
        _hasFinger = false;
        _adoptNext = true;
    }

private:
    int _fingerId = 0; // the finger being followed, once _hasFinger
    bool _hasFinger = false;
    bool _adoptNext = false;
};

} // namespace engine
