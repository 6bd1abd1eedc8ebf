#pragma once
// A run without a window: the scene ticks with the fixed frame time as fast as it can, fed by a
// replayed timeline or by the session's automatic finger, until the frame limit or until the
// session is finished; then the usual end (screenshot, pause and quit notifications, report).
//
// Nobody plays a headless run for keeps: unless --data names a folder, the save file and the
// analytics go to a temporary folder that is removed at the end, so the player's own save (and
// with it the tutorial of a first launch) is never touched.
#include <ostream>

#include "app/desktop/GameRun.h"
#include "app/desktop/LaunchOptions.h"

class HeadlessRun {
public:
    explicit HeadlessRun(const LaunchOptions& options, GameRun::SessionFactory factory = {})
        : _options(options), _factory(std::move(factory)) {}
    // The process exit code.
    int Run(std::ostream& out, std::ostream& errors);

private:
    int Play(std::ostream& out, std::ostream& errors);

    LaunchOptions _options;
    GameRun::SessionFactory _factory;
};
