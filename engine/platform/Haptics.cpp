/*
 * Keeps one pending duration, the largest request after clamping to 0..5000, until TakePending()
 * zeroes it: 200 then 50 gives 200.
 */
#include "engine/platform/Haptics.h"

#include <algorithm>

namespace engine {

namespace {
int& Pending() {
    static int pending = 0;
    return pending;
}
} // namespace

void Haptics::Vibrate(int milliseconds) {
    Pending() = std::max(Pending(), std::clamp(milliseconds, 0, 5000));
}

int Haptics::TakePending() {
    const int taken = Pending();
    Pending() = 0;
    return taken;
}

} // namespace engine
