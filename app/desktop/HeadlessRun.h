#pragma once
// A run without a window: the scene ticks with the fixed frame time as fast as it can, fed by a
// replayed timeline or by the session's automatic finger, until the frame limit or until the
// session is finished; then the usual end (screenshot, pause and quit notifications, report).
//
// Nobody plays a headless run for keeps: unless --data names a folder, the save file and the
// analytics go to a temporary folder that is removed at the end, so the player's own save (and
// with it the tutorial of a first launch) is never touched. A --data that is not a folder, or one
// nothing can be written in, stops the run before it plays, with exit code 1.
#include <filesystem>
#include <ostream>
#include <string>

#include "app/desktop/GameRun.h"
#include "app/desktop/LaunchOptions.h"

class HeadlessRun {
public:
    explicit HeadlessRun(const LaunchOptions& options, GameRun::SessionFactory factory = {})
        : _options(options), _factory(std::move(factory)) {}
    // The process exit code.
    int Run(std::ostream& out, std::ostream& errors);

    // Why `folder` cannot keep a run's save and analytics (not a folder, cannot be made, nothing
    // can be written in it), or nothing when it can.
    static std::string DataFolderProblem(const std::filesystem::path& folder);

private:
    int Play(std::ostream& out, std::ostream& errors);

    LaunchOptions _options;
    GameRun::SessionFactory _factory;
};
