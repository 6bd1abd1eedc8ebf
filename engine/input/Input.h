#pragma once
// Touch and keyboard state of one frame, as the front end (or a scripted timeline) reported it.
// Pixel positions have their origin at the bottom-left of the screen, +y up.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

enum class TouchPhase : std::int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{}; // pixels
};

enum class Key : std::uint8_t { Space, P, N, F, R, F1, Escape, Count };

class Input {
public:
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    // Touch `index`; an index out of range yields a cancelled touch at (0, 0).
    Touch GetTouch(int index) const;
    bool KeyPressedThisFrame(Key key) const { return _pressed[static_cast<std::size_t>(key)]; }

    // --- feeding, before the frame runs ---
    // Replaces this frame's touches. Positions that are not finite are dropped with a warning.
    void SetTouches(const std::vector<Touch>& touches);
    void SetTouch(const Touch& touch);
    void ClearTouches() { _touches.clear(); }
    void PressKey(Key key) { _pressed[static_cast<std::size_t>(key)] = true; }
    // Called by the scene at the end of a frame: key presses last one frame.
    void EndFrame() { _pressed.fill(false); }

private:
    std::vector<Touch> _touches;
    std::array<bool, static_cast<std::size_t>(Key::Count)> _pressed{};
};

// Turns "is the finger down, and where" per frame into touch phases: Began on the first frame
// down, Moved when the position changed, Stationary when it did not, Ended on the first frame up.
class FingerTracker {
public:
    // The touch to report this frame, or none (returns false) when the finger is up and was up.
    bool Update(bool down, Vec2 position, Touch& out);

private:
    bool _wasDown = false;
    Vec2 _last{};
};

} // namespace engine
