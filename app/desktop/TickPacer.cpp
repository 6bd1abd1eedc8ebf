/*
 * Turns elapsed seconds into whole ticks, carrying the fraction between calls.
 */
#include "app/desktop/TickPacer.h"

#include <cmath>

int TickPacer::TicksDue(double elapsedSeconds, bool halted, bool stepRequested, bool fastForward) {
    if (halted) {
        _accumulator = 0.0;
        return stepRequested ? 1 : 0;
    }
    _accumulator += elapsedSeconds;
    int ticks = static_cast<int>(std::floor(_accumulator / _frameTime));
    _accumulator -= ticks * _frameTime;
    if (ticks > kMaxTicksPerFrame) {
        ticks = kMaxTicksPerFrame;
        _accumulator = 0.0;
    }
    // Multiplying after the cap lets fast-forward reach 4 * 4 = 16 ticks per call.
    return fastForward ? ticks * kFastForwardFactor : ticks;
}
