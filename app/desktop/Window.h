#pragma once
// The desktop window and its SDL renderer: opening (resizable, sized to fit the screen with the
// asked shape kept), sizes in window units and in pixels, and presenting a drawn frame.
#include <string>

#include <SDL.h>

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
    SDL_Renderer* Target() const { return _renderer; }
    Uint32 Id() const { return _window ? SDL_GetWindowID(_window) : 0; }
    void SizeInWindowUnits(int& width, int& height) const;
    void SizeInPixels(int& width, int& height) const;
    void Present() const { SDL_RenderPresent(_renderer); }

private:
    bool Fail(const std::string& what);

    bool _videoStarted = false;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::string _error;
};
