#pragma once
// The desktop window and its SDL renderer: opening (resizable, sized to fit the screen with the
// asked shape kept), sizes in window units and in pixels, and presenting a drawn frame.
//
// A window that gets no accelerated renderer (no graphics card, a virtual display) is drawn in
// memory instead: a software renderer on a canvas of the window's pixels, whose surface the
// game's renderer rasterises straight into, copied into the window's own pixels at each present.
// That is the same picture SDL's software renderer for a window would make, at a fraction of its
// cost. The canvas keeps the size it was made with; after a resize, whoever draws lets go of the
// renderer, `RemakeCanvas` makes one of the new size, and they take the new renderer.
#include <memory>
#include <string>

#include <SDL.h>

#include "app/desktop/OffscreenCanvas.h"

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False when there is no display or SDL cannot make the window; Error() says why.
    bool Open(const std::string& title, int width, int height);
    const std::string& Error() const { return _error; }

    SDL_Window* Handle() const { return _window; }
    SDL_Renderer* Target() const { return _canvas ? _canvas->Target() : _renderer; }
    // The surface Target() draws into when the window is drawn in memory, else null.
    SDL_Surface* Surface() const { return _canvas ? _canvas->Surface() : nullptr; }
    // Whether the window is drawn in memory and its canvas no longer has the window's size.
    bool CanvasOutOfSize() const;
    // A canvas of the window's size; every texture of the old renderer must be gone by then.
    void RemakeCanvas();
    Uint32 Id() const { return _window ? SDL_GetWindowID(_window) : 0; }
    void SizeInWindowUnits(int& width, int& height) const;
    void SizeInPixels(int& width, int& height) const;
    void Present() const;

private:
    bool Fail(const std::string& what);
    // Drawing in memory, when the renderer SDL gave is its software one.
    void DrawInMemoryIfSoftware();

    bool _videoStarted = false;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<OffscreenCanvas> _canvas;
    std::string _error;
};
