#include "app/desktop/TickPacer.h"

#include <gtest/gtest.h>

#include <vector>

// The frame pacing both front ends share: wall-clock time becomes whole ticks, the remainder is
// owed to the next frame, a stall's backlog is dropped, a halted game only steps when asked.
TEST(TickPacer, TurnsElapsedTimeIntoTicks) {
    struct Frame {
        double elapsed;
        bool halted, step, fastForward;
        int ticks;
    };
    const double tick = 1.0 / 60.0;
    const struct {
        const char* name;
        std::vector<Frame> frames;
    } cases[] = {
        {"the remainder carries over",
         {{tick * 0.6, false, false, false, 0}, {tick * 0.6, false, false, false, 1}}},
        {"a stall runs at most four ticks and owes nothing after",
         {{tick * 30.5, false, false, false, TickPacer::kMaxTicksPerFrame},
          {tick * 0.6, false, false, false, 0}}},
        {"halted: no ticks and no time owed, a step asked for runs one",
         {{tick * 0.9, true, false, false, 0},
          {tick * 5, true, true, false, 1},
          {tick * 0.2, false, false, false, 0}}},
        {"fast-forward multiplies", {{tick * 2, false, false, true, 2 * TickPacer::kFastForwardFactor}}},
    };
    for (const auto& c : cases) {
        TickPacer pacer(tick);
        int i = 0;
        for (const Frame& f : c.frames)
            EXPECT_EQ(pacer.TicksDue(f.elapsed, f.halted, f.step, f.fastForward), f.ticks)
                << c.name << ", frame " << i++;
    }
}
