/*
 * Scans the frame's touches for the followed id and, only if it is absent, takes up the first
 * touch that qualifies.
 */
#include "engine/input/FollowedFinger.h"

namespace engine {

bool FollowedFinger::Find(const Input& input, Touch& out) {
    int takeAt = -1;
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch touch = input.GetTouch(i);
        if (_hasFinger && touch.fingerId == _fingerId) {
            out = touch;
            return true;
        }
        // Only remembered here, because the followed finger may come later in the list.
        if (takeAt < 0 && (_adoptNext || touch.phase == TouchPhase::Began))
            takeAt = i;
    }
    if (takeAt < 0)
        return false;
    out = input.GetTouch(takeAt);
    _fingerId = out.fingerId;
    _hasFinger = true;
    _adoptNext = false;
    return true;
}

} // namespace engine
