#include "app/desktop/Window.h"

#include <algorithm>
#include <string>

namespace {

// Shrinks the size, keeping its shape, until it fits the usable part of the display.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    // A margin for the window's frame and title bar.
    const double scale = std::min({1.0, usable.w * 0.95 / width, usable.h * 0.92 / height});
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

// When no real display answers, SDL settles for a driver that shows nothing; unless somebody asked
// for it by name, that is no window at all.
bool IsStandInDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver)
        return true;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy")
        return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !(asked && name == asked);
}

// Neither an X server nor a Wayland compositor is named, and no driver is asked for: starting the
// video would only probe every driver, and one of them prints a complaint of its own on stderr.
// (A browser page has its canvas and no such variables.)
bool NoDisplayIsNamed() {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    return !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER");
#endif
}

} // namespace

Window::~Window() {
    if (_renderer)
        SDL_DestroyRenderer(_renderer);
    if (_window)
        SDL_DestroyWindow(_window);
    if (_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Fail(const std::string& what) {
    _error = what + ": " + SDL_GetError();
    return false;
}

bool Window::Open(const std::string& title, int width, int height) {
    if (NoDisplayIsNamed()) {
        _error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Fail("the video did not start");
    _videoStarted = true;
    if (IsStandInDriver()) {
        _error = "only a stand-in video driver is available";
        return false;
    }
    FitToDisplay(width, height);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window)
        return Fail("cannot open a window");
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without a graphics card SDL's software renderer still does the job, only slower.
    if (!_renderer)
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer)
        return Fail("cannot make a renderer for the window");
    return true;
}

void Window::SizeInWindowUnits(int& width, int& height) const {
    SDL_GetWindowSize(_window, &width, &height);
}

void Window::SizeInPixels(int& width, int& height) const {
    SDL_GetRendererOutputSize(_renderer, &width, &height);
}
