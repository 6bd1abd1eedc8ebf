#pragma once
// The game in a browser page: the page's side of the front-end loop (FrontEndLoop). The browser
// owns the loop and calls Frame once per animation frame; the frame's times go to the page.
//
// The page tells the game of its life as a phone tells an app: SetHidden(true) when the page is
// hidden or left, which makes the game save; the page passes the screen's safe area (the CSS
// insets) in. Sound starts only once the player has touched the page (StartSound), as browsers
// allow no sound before a gesture. Escape does not end a page's game: the player closes the tab
// instead. When the run is done (a level limit was asked for) it ends as a desktop run does,
// saving first, and the page hears its report.
#include <chrono>
#include <memory>
#include <ostream>
#include <string>

#include "app/desktop/LaunchOptions.h"
#include "app/desktop/Window.h"
#include "engine/scene/Scene.h"

class FrontEndLoop;

class WebApp {
public:
    explicit WebApp(const LaunchOptions& options);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Opens the canvas and starts the run; false (with the reason on `errors`) when it cannot.
    bool Start(std::ostream& errors);
    void Frame();
    void SetHidden(bool hidden);
    void SetSafeArea(const engine::ScreenInsets& safeArea);
    void StartSound();
    void SetFastForward(bool on);
    // A level file the page wrote into its memory (an imported file, a stored level), opened in
    // the editor; what was refused, or nothing.
    std::string OpenLevelFile(const std::string& file);
    bool Ended() const { return _ended; }
    // What the run did so far (the session's own report).
    std::string Summary();

private:
    using Clock = std::chrono::steady_clock;

    void End();

    LaunchOptions _options;
    Window _window;
    std::unique_ptr<FrontEndLoop> _loop;
    Clock::time_point _lastFrame{};
    Clock::time_point _lastShown{};
    bool _playPaused = false; // what the page was last told of the P key's pause
    bool _ended = false;
};
