#include "app/desktop/Window.h"

#include <algorithm>
#include <string>

#include "app/desktop/SoftwareGeometry.h"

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
    _canvas.reset();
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
    DrawInMemoryIfSoftware();
    if (!Target())
        return Fail("cannot make a renderer for the window");
    return true;
}

void Window::DrawInMemoryIfSoftware() {
    SDL_RendererInfo info;
    if (!kDirectRasterising || SDL_GetRendererInfo(_renderer, &info) != 0 ||
        !(info.flags & SDL_RENDERER_SOFTWARE))
        return;
    // The window's pixels are then reached through its surface, which SDL's renderer must not hold.
    SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    RemakeCanvas();
    if (!_canvas || !_canvas->Valid()) {
        _canvas.reset();
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
}

bool Window::CanvasOutOfSize() const {
    if (!_canvas)
        return false;
    SDL_Surface* pixels = SDL_GetWindowSurface(_window);
    return pixels && (pixels->w != _canvas->Width() || pixels->h != _canvas->Height());
}

void Window::RemakeCanvas() {
    _canvas.reset();
    if (!kDirectRasterising)
        return; // the page's canvas is drawn by the browser's graphics
    SDL_Surface* pixels = SDL_GetWindowSurface(_window);
    if (!pixels)
        return;
    _canvas = std::make_unique<OffscreenCanvas>(pixels->w, pixels->h);
    // Copied over the window's pixels as they are, not blended by the canvas's alpha.
    if (_canvas->Surface())
        SDL_SetSurfaceBlendMode(_canvas->Surface(), SDL_BLENDMODE_NONE);
}

void Window::Present() const {
    if (!_canvas) {
        SDL_RenderPresent(_renderer);
        return;
    }
    SDL_RenderFlush(_canvas->Target());
    SDL_Surface* pixels = SDL_GetWindowSurface(_window);
    if (!pixels)
        return;
    SDL_BlitSurface(_canvas->Surface(), nullptr, pixels, nullptr);
    SDL_UpdateWindowSurface(_window);
}

void Window::SizeInWindowUnits(int& width, int& height) const {
    SDL_GetWindowSize(_window, &width, &height);
}

void Window::SizeInPixels(int& width, int& height) const {
    SDL_GetRendererOutputSize(Target(), &width, &height);
}
