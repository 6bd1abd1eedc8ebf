#pragma once
// A picture in memory with SDL's software renderer drawing into it: rendering without a display
// (screenshots, tests, the headless runner, benchmarks).
#include <SDL.h>

#include "engine/render/Texture.h"

class OffscreenCanvas {
public:
    // Sizes below 1 are raised to 1.
    OffscreenCanvas(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // False when SDL could not make the surface or its renderer (the reason was logged).
    bool Valid() const { return _renderer != nullptr; }
    SDL_Renderer* Target() const { return _renderer; }
    // The pixels the renderer draws into.
    SDL_Surface* Surface() const { return _surface; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // What was drawn so far, bottom row first like every engine texture.
    engine::Texture ReadPixels() const;

private:
    int _width, _height;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};
