#pragma once
// The game in a window. Each shown frame: window events (resize, focus, minimise) and input are
// handled, the front end's commands applied (F1 overlay, P pause, N one frame while paused,
// F fast-forward, R restart, Esc quit), the scene ticks as many fixed frames as real time asks for
// (at most a few, so a stall does not snowball; four times as many when fast-forwarding), then
// it is drawn and shown.
//
// The game hears of the application's life as a phone app would: a pause notification when the
// window is minimised or loses focus (it stops ticking while minimised), a resume when it comes
// back, and a pause notification before the quit notification at the end.
#include <ostream>
#include <string>

#include "app/desktop/LaunchOptions.h"
#include "app/desktop/TickPacer.h"
#include "app/desktop/Window.h"

class AudioOutput;
class GameRun;
class InputMapper;
union SDL_Event;

class DesktopApp {
public:
    // The exit code of a launch that found no display to open its window on.
    static constexpr int kNoDisplayExitCode = 2;

    explicit DesktopApp(const LaunchOptions& options) : _options(options), _pacer(options.session.frameTime) {}

    // False when no window can be opened (no display); WindowError() says why.
    bool OpenWindow();
    const std::string& WindowError() const { return _window.Error(); }
    // What a launch without a display tells the player: that there is no window, why, and how
    // to run the game headless instead. It does not play in the player's place: a run nobody
    // sees would only fill the save with levels nobody played.
    static std::string NoDisplayMessage(const std::string& program, const std::string& windowError);
    // Plays until the window is closed or the frame limit is reached; the process exit code.
    int Run(std::ostream& out, std::ostream& errors);

private:
    struct State {
        bool overlay = false;
        bool paused = false;
        bool fastForward = false;
        bool lifecyclePaused = false;
        bool minimised = false;
    };

    void HandleWindowEvent(const SDL_Event& event, GameRun& run, InputMapper& input);
    void NotifyLifecycle(GameRun& run, bool paused);
    void UpdateSurface(GameRun& run, InputMapper& input);

    LaunchOptions _options;
    Window _window;
    State _state;
    TickPacer _pacer;
};
