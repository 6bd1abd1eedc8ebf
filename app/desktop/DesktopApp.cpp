/*
 * Runs the windowed game: opens the window, then drives FrontEndLoop with real elapsed time until
 * a quit is asked for or the run is done. OpenWindow has to succeed before Run, since the loop
 * measures and draws into that same window.
 */
#include "app/desktop/DesktopApp.h"

#include <chrono>
#include <string>

#include <SDL.h>

#include "app/desktop/FrontEndLoop.h"

bool DesktopApp::OpenWindow() {
    return _window.Open("Carving Army", _options.width, _options.height);
}

std::string DesktopApp::NoDisplayMessage(const std::string& program, const std::string& windowError) {
    return "No display: the game cannot open its window (" + windowError + ").\n" +
           "To run it without a window, off-screen with the automatic finger playing, add --headless, "
           "e.g.\n" +
           "  " + program + " --headless --levels 3 --screenshot shot.png\n" +
           "(a headless run keeps no progress unless --data names a folder; --help lists every option)\n";
}

int DesktopApp::Run(std::ostream& out, std::ostream& errors) {
    FrontEndLoop loop(_options, _window);
    if (!loop.Begin(errors))
        return 1;
    int pixelWidth = 0, pixelHeight = 0;
    _window.SizeInPixels(pixelWidth, pixelHeight);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_window.Target(), &info) == 0)
        out << "Window " << pixelWidth << " x " << pixelHeight << " pixels, SDL renderer \"" << info.name
            << "\"\n";
    loop.StartSound();

    using Clock = std::chrono::steady_clock;
    // Taken after Begin and StartSound, so the time spent loading is not counted as play in the
    // first frame.
    Clock::time_point last = Clock::now();
    bool quit = false;
    while (!quit && !loop.RunDone()) {
        loop.PollEvents();
        const Clock::time_point now = Clock::now();
        const FrontEndLoop::FrameResult frame = loop.Frame(std::chrono::duration<double>(now - last).count());
        // Set to the time read before Frame, so the frame's own work and any delay below count
        // towards the next elapsed time.
        last = now;
        quit = frame.quitAsked;
        // Vsync may be off: do not spin while nothing is due or nothing moves.
        if (!frame.presented)
            SDL_Delay(1);
        else if (loop.Paused())
            SDL_Delay(10);
    }
    return loop.End(out);
}
