#pragma once
// The game in a window: the desktop's side of the front-end loop (FrontEndLoop). It opens the
// window, starts the sound at once, and calls the loop as fast as the display shows frames until
// the window is closed (or Esc) or the frame limit is reached; at the end the game hears a pause
// before it quits, so it saves as a phone app does.
#include <ostream>
#include <string>

#include "app/desktop/LaunchOptions.h"
#include "app/desktop/Window.h"

class DesktopApp {
public:
    // The exit code of a launch that found no display to open its window on.
    static constexpr int kNoDisplayExitCode = 2;

    explicit DesktopApp(const LaunchOptions& options) : _options(options) {}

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
    LaunchOptions _options;
    Window _window;
};
