/*
 * Runs the game one browser frame at a time on top of a FrontEndLoop, which Start creates once the
 * canvas is open. Frame then passes input and elapsed time to the loop and tells the page what
 * changed. `_ended` is set once, by End, and turns later frames and most calls from the page into
 * nothing.
 */
#include "app/web/WebApp.h"

#include <iostream>
#include <sstream>

#include "app/desktop/FrontEndLoop.h"
#include "app/desktop/GameHost.h"
#include "app/web/PageBridge.h"

WebApp::WebApp(const LaunchOptions& options) : _options(options) {}

// Defined here because the header only declares FrontEndLoop, and unique_ptr needs the whole type
// to delete it.
WebApp::~WebApp() = default;

bool WebApp::Start(std::ostream& errors) {
    // The canvas, not a window: the page gives it its size, the window follows it.
    if (!_window.Open("Carving Army", _options.width, _options.height)) {
        errors << "No canvas to draw on (" << _window.Error() << ")\n";
        return false;
    }
    _loop = std::make_unique<FrontEndLoop>(_options, _window);
    if (!_loop->Begin(errors))
        return false;
    // Taken after Begin, so the first interval does not include the time spent starting up.
    _lastFrame = _lastShown = Clock::now();
    return true;
}

void WebApp::Frame() {
    if (_ended)
        return;
    const Clock::time_point now = Clock::now();
    const double interval = std::chrono::duration<double>(now - _lastFrame).count();
    _lastFrame = now;
    _loop->PollEvents();
    const FrontEndLoop::FrameResult frame = _loop->Frame(interval);
    if (_loop->Paused() != _playPaused) {
        _playPaused = _loop->Paused();
        PageBridge::PlayPaused(_playPaused);
    }
    if (const int vibration = _loop->TakeVibration(); vibration > 0)
        PageBridge::Vibrate(vibration);
    // Tested before `presented`, so a run can also end on a frame that was not shown.
    if (_loop->RunDone()) {
        End();
        return;
    }
    // `_lastFrame` moves on every call, `_lastShown` only on shown ones. With calls at 0, 8 and 16
    // ms and the middle one not shown, the loop gets 8 ms twice and the page hears 16.
    if (!frame.presented)
        return;
    // The page hears of shown frames only, with the time since the last one it was shown.
    PageBridge::ReportFrame(frame.workMilliseconds,
                            std::chrono::duration<double, std::milli>(now - _lastShown).count());
    _lastShown = now;
}

void WebApp::SetHidden(bool hidden) {
    if (_ended)
        return;
    _loop->SetHidden(hidden);
    // The loop is told first, so that what it saves on being hidden is in the folder before the
    // copy starts.
    if (hidden)
        PageBridge::SaveStorage();
}

void WebApp::SetSafeArea(const engine::ScreenInsets& safeArea) {
    if (!_ended)
        _loop->SetSafeArea(safeArea);
}

void WebApp::StartSound() {
    if (!_ended)
        _loop->StartSound();
}

std::string WebApp::OpenLevelFile(const std::string& file) {
    return _loop ? _loop->OpenLevelFile(file) : "the game has not started";
}

void WebApp::SetFastForward(bool on) {
    if (!_ended)
        _loop->SetFastForward(on);
}

std::string WebApp::Summary() {
    return _loop ? _loop->Run().Session().Summary() : std::string();
}

// The loop ends before the storage copy, so its last save is included, and the page hears of the
// end last. The loop object is kept, so Summary still answers afterwards.
void WebApp::End() {
    _ended = true;
    std::ostringstream report;
    const int exitCode = _loop->End(report);
    std::cout << report.str() << std::flush;
    PageBridge::SaveStorage();
    PageBridge::Finished(exitCode, report.str());
}
