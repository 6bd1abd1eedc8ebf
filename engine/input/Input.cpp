/*
 * Filters the touches fed into a frame, and turns a plain down-or-up signal into touch phases.
 * SetTouch appends, so SetTouches clears the list first. A dropped touch leaves no gap, so indices
 * count accepted touches only.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"

namespace engine {

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount())
        return Touch{0, TouchPhase::Canceled, {}};
    return _touches[static_cast<std::size_t>(index)];
}

void Input::SetTouches(const std::vector<Touch>& touches) {
    _touches.clear();
    for (const Touch& t : touches)
        SetTouch(t);
}

void Input::SetTouch(const Touch& touch) {
    if (!touch.position.IsFinite()) {
        Log::Warning("Touch with a position that is not a number was dropped");
        return;
    }
    const auto phase = static_cast<std::int32_t>(touch.phase);
    if (phase < 0 || phase > static_cast<std::int32_t>(TouchPhase::Canceled)) {
        Log::Warning("Touch with an unknown phase was dropped");
        return;
    }
    _touches.push_back(touch);
}

bool FingerTracker::Update(bool down, Vec2 position, Touch& out) {
    if (!down) {
        if (!_wasDown)
            return false;
        _wasDown = false;
        // The position passed in is ignored on release: the touch ends where the finger was last
        // down.
        out = Touch{0, TouchPhase::Ended, _last};
        return true;
    }
    // Down at (5, 5), again at (5, 5), then at (6, 5) gives Began, Stationary, Moved.
    TouchPhase phase =
        !_wasDown ? TouchPhase::Began : (position == _last ? TouchPhase::Stationary : TouchPhase::Moved);
    _wasDown = true;
    _last = position;
    out = Touch{0, phase, position};
    return true;
}

} // namespace engine
