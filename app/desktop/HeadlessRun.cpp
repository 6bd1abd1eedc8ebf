#include "app/desktop/HeadlessRun.h"

#include <chrono>

#include "app/desktop/GameRun.h"

int HeadlessRun::Run(std::ostream& out, std::ostream& errors) {
    GameRun run(_options, _factory);
    if (!run.Begin(_options.width, _options.height, errors)) return 1;
    using Clock = std::chrono::steady_clock;
    while (!run.Done()) {
        const Clock::time_point start = Clock::now();
        run.Stepper().Step(nullptr);
        run.TickTimes().Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return run.End(out);
}
