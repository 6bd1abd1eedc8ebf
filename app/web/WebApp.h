#pragma once
// The game in a browser page. The browser owns the loop: Frame() runs once per animation frame and
// does what a desktop frame does (window events and input, the front end's keys, as many fixed
// ticks as real time asks for, drawing), reporting each frame's time to the page.
//
// The page tells the game of its life as a phone tells an app: SetPaused(true) when the page is
// hidden or left, which makes the game save; the saved folder is then copied into the browser's
// storage. Sound starts only once the player has touched the page (StartSound), as browsers allow
// no sound before a gesture. When the run is done (a level limit was asked for) it ends as a
// desktop run does, saving first, and the page hears its report.
#include <chrono>
#include <memory>
#include <ostream>

#include "app/desktop/LaunchOptions.h"
#include "app/desktop/TickPacer.h"
#include "app/desktop/Window.h"

class AudioOutput;
class GameRun;
class InputMapper;
class Renderer;
class TextRenderer;
union SDL_Event;

class WebApp {
public:
    explicit WebApp(const LaunchOptions& options);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Opens the canvas and starts the run; false (with the reason on `errors`) when it cannot.
    bool Start(std::ostream& errors);
    void Frame();
    void SetPaused(bool paused);
    void StartSound();
    void SetFastForward(bool on) { _fastForward = on; }
    bool Ended() const { return _ended; }
    // What the run did so far (the session's own report).
    std::string Summary() const;

private:
    using Clock = std::chrono::steady_clock;

    void HandleEvents();
    void ApplyCommands();
    void Tick(int ticks);
    void UpdateSurface();
    void End();

    LaunchOptions _options;
    Window _window;
    std::unique_ptr<GameRun> _run;
    std::unique_ptr<InputMapper> _input;
    std::unique_ptr<TextRenderer> _text;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<AudioOutput> _audio;
    Clock::time_point _lastFrame{};
    TickPacer _pacer;
    bool _paused = false;       // the session's pause (P, the pause button, a hidden page)
    bool _stepRequested = false; // the N key, while paused
    bool _fastForward = false;
    bool _lifecyclePaused = false;
    bool _ended = false;
};
