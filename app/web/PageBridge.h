#pragma once
// What the game tells the page it runs in (app/web/page/): the saved-progress folder changed and
// must be copied into the browser's storage, how long a frame took, what a log line said, and that
// the run has ended. Everything the page tells the game comes through the exported functions in
// main.cpp instead.
#include <string_view>

#include "engine/core/Log.h"

class PageBridge {
public:
    // Starts copying the persistent-data folder into the browser's storage; the page warns when
    // the storage refuses it, and the game plays on. `writtenFile`, when given, was just written:
    // the page keeps a copy of it at once (the copy into the storage takes a moment).
    static void SaveStorage(std::string_view writtenFile = {});
    // One shown frame: the milliseconds of work (its ticks and drawing) and since the last frame.
    static void ReportFrame(double workMilliseconds, double intervalMilliseconds);
    // The player paused the play (P) or went on: the page lets the screen sleep meanwhile.
    static void PlayPaused(bool paused);
    // A line of the engine's log, to the browser's console at its level.
    static void Log(engine::LogLevel level, std::string_view text);
    // Shakes the phone for this long, where the browser can (navigator.vibrate).
    static void Vibrate(int milliseconds);
    // The run is over: its exit code and its report.
    static void Finished(int exitCode, std::string_view summary);
};
