#pragma once
// How many fixed game ticks a front end runs for the wall-clock time since its last frame: the
// remainder carries over to the next frame, a backlog after a stall (a dragged window, a page in
// the background, a breakpoint) is dropped rather than raced through, and fast-forward multiplies.
// The desktop window and the browser page pace their frames with the same rule.
class TickPacer {
public:
    static constexpr int kMaxTicksPerFrame = 4;
    static constexpr int kFastForwardFactor = 4;

    explicit TickPacer(double frameTime) : _frameTime(frameTime) {}

    // Ticks to run now. While `halted` (paused, minimised, hidden) none run and no time is owed,
    // except the one a single step asked for.
    int TicksDue(double elapsedSeconds, bool halted, bool stepRequested, bool fastForward);

private:
    double _frameTime;
    double _accumulator = 0.0;
};
