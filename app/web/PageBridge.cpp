/*
 * Carries calls from the game to JavaScript. Each PageBridge method breaks its arguments down into
 * numbers and pointers, and the EM_JS function it calls rebuilds them as JavaScript values. Text
 * crosses as a pointer with a length, because a string_view need not end in a zero; UTF8ToString
 * copies it, so the page may keep the string after the call returns.
 */
#include "app/web/PageBridge.h"

#include <emscripten.h>

#include <string>

// Each call reaches an object the page's script (app/web/page/pre.js) keeps on the module; the page
// may leave any of them out.
// The bodies below are JavaScript, which the C++ formatter would break apart (it splits `!==`).
// clang-format off
EM_JS(void, carve_page_save_storage, (const char* file, int length), {
    if (Module.carve && Module.carve.saveStorage) Module.carve.saveStorage(length > 0 ? UTF8ToString(file, length) : null);
});

EM_JS(void, carve_page_report_frame, (double work, double interval), {
    if (Module.carve && Module.carve.reportFrame) Module.carve.reportFrame(work, interval);
});

EM_JS(void, carve_page_play_paused, (int paused), {
    if (Module.carve && Module.carve.playPaused) Module.carve.playPaused(paused != 0);
});

// The line goes to the console method for its level and then, whatever the level, to the page's
// own logLine.
EM_JS(void, carve_page_log, (int level, const char* text, int length), {
    const line = UTF8ToString(text, length);
    if (level >= 2) console.error(line);
    else if (level == 1) console.warn(line);
    else console.log(line);
    if (Module.carve && Module.carve.logLine) Module.carve.logLine(line);
});

EM_JS(void, carve_page_finished, (int exitCode, const char* summary, int length), {
    if (Module.carve && Module.carve.finished) Module.carve.finished(exitCode, UTF8ToString(summary, length));
});

// This one asks the browser itself, not the page's object; the typeof test keeps a missing
// navigator from throwing.
EM_JS(void, carve_page_vibrate, (int milliseconds), {
    if (typeof navigator !== 'undefined' && navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

void PageBridge::Vibrate(int milliseconds) {
    carve_page_vibrate(milliseconds);
}

// An empty name, the default, reaches the page as null: copy the folder, with no one file to keep
// at once.
void PageBridge::SaveStorage(std::string_view writtenFile) {
    carve_page_save_storage(writtenFile.data(), static_cast<int>(writtenFile.size()));
}

void PageBridge::ReportFrame(double workMilliseconds, double intervalMilliseconds) {
    carve_page_report_frame(workMilliseconds, intervalMilliseconds);
}

void PageBridge::PlayPaused(bool paused) {
    carve_page_play_paused(paused ? 1 : 0);
}

// The level crosses as its number, so renumbering LogLevel would send lines to the wrong console
// method.
void PageBridge::Log(engine::LogLevel level, std::string_view text) {
    carve_page_log(static_cast<int>(level), text.data(), static_cast<int>(text.size()));
}

void PageBridge::Finished(int exitCode, std::string_view summary) {
    carve_page_finished(exitCode, summary.data(), static_cast<int>(summary.size()));
}
